#pragma once
// Text that stands in the world rather than on a canvas: the name tags over the runners, the letters on the
// tower's bubbles, a mode's word over its object. Each is drawn at the screen point of its object, over the
// world and under the UI, at its font size in layout pixels (a tag stays readable however far its runner is),
// with the dark outline that white text over the world needs. Pure maths over the engine's models: no SDL.

#include <string>
#include <vector>

#include "Engine/Math.h"
#include "Engine/UI/Color.h"
#include "Frontend/Viewport.h"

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
    float depth = 0;  // distance from the camera; farther labels come first
};

// The shown labels of the scene that are not under a canvas and lie in front of the main camera, farther
// first. None without a main camera.
[[nodiscard]] std::vector<WorldLabel> CollectWorldLabels(const Engine::Scene& scene, const Viewport& viewport);

}  // namespace Frontend
