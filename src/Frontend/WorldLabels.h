#pragma once
// Text that stands in the world rather than on a canvas: the name tags over the runners, the letters on the
// tower's bubbles, a mode's word over its object. Each is drawn at the screen point of its object, over the
// world and under the UI, at its font size in layout pixels (a tag stays readable however far its runner is),
// with the dark outline that white text over the world needs. A name tag (Label::nameTag) shows only over a
// parent that draws something besides the tag, only whole on the screen, and not where a nearer tag stands:
// of tags that would cover each other the nearest is kept. Pure maths over the engine's models: no SDL.

#include <string>
#include <vector>

#include "Engine/Math.h"
#include "Engine/UI/Color.h"
#include "Frontend/Viewport.h"
#include "Frontend/WorldPass.h"

namespace Engine {
class Scene;
}

namespace Frontend {

struct WorldLabel {
    std::string text;        // the label's markup
    Engine::Vector2 centre;  // device pixels, origin top left
    float pixelSize = 0;     // device pixels
    Engine::Color color;
    bool bold = false;
    bool nameTag = false;
    float depth = 0;  // distance from the camera; farther labels come first
};

// The box a one-line label takes around its centre, in device pixels, as the window draws it: an estimate
// from the number of characters (a flag or emoji counts as two).
struct LabelBox {
    float left, top, right, bottom;
    [[nodiscard]] bool Overlaps(const LabelBox& o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
};
[[nodiscard]] LabelBox BoxOf(const WorldLabel& label);

// The shown labels of the scene that are not under a canvas and lie in front of the main camera, farther
// first. None without a main camera.
[[nodiscard]] std::vector<WorldLabel> CollectWorldLabels(const Engine::Scene& scene, const Viewport& viewport);
[[nodiscard]] std::vector<WorldLabel> CollectWorldLabels(const Engine::Scene& scene, const Viewport& viewport, WorldIndex& index);

}  // namespace Frontend
