/*
 * Turns the scene's label components into a draw list in device pixels. CollectWorldLabels first
 * filters and projects the labels through the main camera, then sorts them twice: nearest first to
 * settle which name tags keep their place, then farthest first for the caller. BoxOf supplies the
 * estimated boxes for that contest, and DrawsSomething decides whether a tag's parent shows
 * anything.
 */
#include "Frontend/WorldLabels.h"

#include <algorithm>

#include "Engine/GameObject.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/Renderers.h"
#include "Engine/Scene.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Label.h"

namespace Frontend {
namespace {

// Whether `object` or its children, outside `except`'s subtree, draw a picture or a mesh this frame.
bool DrawsSomething(const Engine::Transform& object, const Engine::Transform& except) {
    // Returning false at `except` prunes its whole subtree, so a tag's own renderers can't count
    // as the thing it names.
    if (&object == &except || !object.gameObject().activeInHierarchy()) return false;
    for (const Engine::Renderer* r : object.gameObject().GetComponents<Engine::Renderer>())
        if (r->IsVisible()) return true;
    for (const Engine::Transform* child : object.children())
        if (DrawsSomething(*child, except)) return true;
    return false;
}

}  // namespace

LabelBox BoxOf(const WorldLabel& label) {
    float width = 0;
    const std::string& text = label.text;
    for (std::size_t i = 0; i < text.size();) {
        // A '<' with no '>' after it falls through and is measured as an ordinary letter.
        if (text[i] == '<') {  // a markup tag takes no room
            const std::size_t end = text.find('>', i);
            if (end != std::string::npos) {
                i = end + 1;
                continue;
            }
        }
        const auto byte = static_cast<unsigned char>(text[i]);
        // The lead byte gives the UTF-8 length, so a multi-byte character is counted once.
        const std::size_t length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
        width += length == 4 ? 1.2f : 0.62f;  // a flag's half (a pair of regional letters) or an emoji, or a letter
        i += length;
    }
    // Widths are in multiples of the font size: "Ann" at 20 pixels gives 3 * 0.62 * 20 = 37.2 wide
    // and 24 high.
    const float w = width * label.pixelSize, h = label.pixelSize * 1.2f;
    return {label.centre.x - w / 2, label.centre.y - h / 2, label.centre.x + w / 2, label.centre.y + h / 2};
}

std::vector<WorldLabel> CollectWorldLabels(const Engine::Scene& scene, const Viewport& viewport) {
    WorldIndex index;
    return CollectWorldLabels(scene, viewport, index);
}

std::vector<WorldLabel> CollectWorldLabels(const Engine::Scene& scene, const Viewport& viewport, WorldIndex& index) {
    std::vector<WorldLabel> labels;
    // Must run before the camera and the labels are read from the index.
    index.Refresh(scene);
    const Engine::Camera* camera = index.MainCamera();
    if (!camera) return labels;
    for (const Engine::Label* label : index.labels) {
        if (label->IsDestroyed() || !label->gameObject().activeInHierarchy()) continue;
        if (!label->enabled() || label->text().empty()) continue;
        if (label->gameObject().GetComponentInParent<Engine::Canvas>(true)) continue;  // the UI draws it
        const Engine::Transform* parent = label->transform().parent();
        if (label->nameTag && (!parent || !DrawsSomething(*parent, label->transform()))) continue;  // no hero under it
        const Engine::Vector3 s = camera->WorldToScreenPoint(label->transform().position());
        if (s.z < camera->nearClipPlane || s.z > camera->farClipPlane) continue;
        WorldLabel out;
        out.text = label->text();
        // Screen y grows upwards and the result downwards, hence the flip: height 720, y 700 and
        // scale 2 give 40 pixels from the top.
        out.centre = {s.x * viewport.scale, (viewport.logicalSize.y - s.y) * viewport.scale};
        out.pixelSize = label->fontSize * viewport.scale;
        out.color = label->color;
        out.bold = label->bold;
        out.depth = s.z;
        out.nameTag = label->nameTag;
        labels.push_back(std::move(out));
    }
    // Tags: whole on the screen, and the nearest of any that would cover each other.
    std::stable_sort(labels.begin(), labels.end(), [](const WorldLabel& a, const WorldLabel& b) { return a.depth < b.depth; });
    std::vector<LabelBox> taken;
    std::erase_if(labels, [&](const WorldLabel& label) {
        // Other labels are neither dropped nor entered in `taken`, so they never displace a tag.
        if (!label.nameTag) return false;
        const LabelBox box = BoxOf(label);
        if (box.left < 0 || box.top < 0 || box.right > static_cast<float>(viewport.pixelWidth) || box.bottom > static_cast<float>(viewport.pixelHeight))
            return true;
        for (const LabelBox& other : taken)
            if (box.Overlaps(other)) return true;
        // Only kept tags reserve room; a rejected one hides nothing behind it.
        taken.push_back(box);
        return false;
    });
    std::stable_sort(labels.begin(), labels.end(), [](const WorldLabel& a, const WorldLabel& b) { return a.depth > b.depth; });
    return labels;
}

}  // namespace Frontend
