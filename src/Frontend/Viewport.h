#pragma once
// From the game's logical layout (1280x720 reference, origin bottom left, y up) to the window's pixels
// (origin top left, y down). The window is filled: the shorter side scales to the reference and the longer
// side gets more logical room, which the UI's anchors hand out (an 800x600 window is 1280x960 logical).

#include "Engine/Math.h"

namespace Frontend {

struct PixelRect {
    float x = 0, y = 0, w = 0, h = 0;  // top left corner and size, device pixels
    bool operator==(const PixelRect&) const = default;
};

struct Viewport {
    float scale = 1;  // device pixels per logical pixel
    Engine::Vector2 logicalSize{1280, 720};
    int pixelWidth = 1280, pixelHeight = 720;

    // A logical rectangle (minimum and maximum corner) in device pixels.
    [[nodiscard]] PixelRect ToPixels(Engine::Vector2 min, Engine::Vector2 max) const;
    // A device pixel position as a logical position.
    [[nodiscard]] Engine::Vector2 ToLogical(float px, float py) const;
};

inline constexpr Engine::Vector2 kReferenceSize{1280, 720};

// The viewport of a drawable of that many pixels (at least 1x1).
[[nodiscard]] Viewport FitViewport(int pixelWidth, int pixelHeight, Engine::Vector2 reference = kReferenceSize);

}  // namespace Frontend
