/*
 * Projects the scene's free-standing labels to device pixels and returns them farthest first, so
 * nearer text is painted over farther text. Positions flip from a bottom-left to a top-left
 * origin, which relies on the camera's screen height matching the viewport's logical height.
 */
#include "Frontend/WorldLabels.h"

#include <algorithm>

#include "Engine/GameObject.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Scene.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Label.h"

namespace Frontend {

std::vector<WorldLabel> CollectWorldLabels(const Engine::Scene& scene, const Viewport& viewport) {
    std::vector<WorldLabel> labels;
    const Engine::Camera* camera = Engine::Camera::Main(scene);
    if (!camera) return labels;
    for (const Engine::Label* label : scene.FindAll<Engine::Label>()) {
        if (!label->enabled() || label->text().empty()) continue;
        if (label->gameObject().GetComponentInParent<Engine::Canvas>(true)) continue;  // the UI draws it
        const Engine::Vector3 s = camera->WorldToScreenPoint(label->transform().position());
        if (s.z < camera->nearClipPlane || s.z > camera->farClipPlane) continue;
        WorldLabel out;
        out.text = label->text();
        // With a logical height of 720 and a scale of 2, a screen y of 700 becomes (720 - 700) * 2
        // = 40.
        out.centre = {s.x * viewport.scale, (viewport.logicalSize.y - s.y) * viewport.scale};
        out.pixelSize = label->fontSize * viewport.scale;
        out.color = label->color;
        out.bold = label->bold;
        out.depth = s.z;
        labels.push_back(std::move(out));
    }
    // Stable, so labels at equal depth keep the scene's order.
    std::stable_sort(labels.begin(), labels.end(), [](const WorldLabel& a, const WorldLabel& b) { return a.depth > b.depth; });
    return labels;
}

}  // namespace Frontend
