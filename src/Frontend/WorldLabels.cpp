#include "Frontend/WorldLabels.h"

#include <algorithm>

#include "Engine/GameObject.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Scene.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Label.h"

namespace Frontend {

std::vector<WorldLabel> CollectWorldLabels(const Engine::Scene& scene, const Viewport& viewport) {
    WorldIndex index;
    return CollectWorldLabels(scene, viewport, index);
}

std::vector<WorldLabel> CollectWorldLabels(const Engine::Scene& scene, const Viewport& viewport, WorldIndex& index) {
    std::vector<WorldLabel> labels;
    index.Refresh(scene);
    const Engine::Camera* camera = index.MainCamera();
    if (!camera) return labels;
    for (const Engine::Label* label : index.labels) {
        if (label->IsDestroyed() || !label->gameObject().activeInHierarchy()) continue;
        if (!label->enabled() || label->text().empty()) continue;
        if (label->gameObject().GetComponentInParent<Engine::Canvas>(true)) continue;  // the UI draws it
        const Engine::Vector3 s = camera->WorldToScreenPoint(label->transform().position());
        if (s.z < camera->nearClipPlane || s.z > camera->farClipPlane) continue;
        WorldLabel out;
        out.text = label->text();
        out.centre = {s.x * viewport.scale, (viewport.logicalSize.y - s.y) * viewport.scale};
        out.pixelSize = label->fontSize * viewport.scale;
        out.color = label->color;
        out.bold = label->bold;
        out.depth = s.z;
        labels.push_back(std::move(out));
    }
    std::stable_sort(labels.begin(), labels.end(), [](const WorldLabel& a, const WorldLabel& b) { return a.depth > b.depth; });
    return labels;
}

}  // namespace Frontend
