/*
 * Converts between logical coordinates and device pixels with one scale for both axes and a flip
 * of y against logicalSize.y.
 */
#include "Frontend/Viewport.h"

#include <algorithm>

namespace Frontend {

PixelRect Viewport::ToPixels(Engine::Vector2 min, Engine::Vector2 max) const {
    return {min.x * scale, (logicalSize.y - max.y) * scale, (max.x - min.x) * scale, (max.y - min.y) * scale};
}

Engine::Vector2 Viewport::ToLogical(float px, float py) const {
    return {px / scale, logicalSize.y - py / scale};
}

Viewport FitViewport(int pixelWidth, int pixelHeight, Engine::Vector2 reference) {
    Viewport v;
    // At least one pixel keeps the scale above zero, since sizes and positions are divided by it.
    v.pixelWidth = std::max(1, pixelWidth);
    v.pixelHeight = std::max(1, pixelHeight);
    // The smaller ratio lets the whole reference fit: 1920x720 gives min(1.5, 1) = 1, so 1920x720
    // logical.
    v.scale = std::min(static_cast<float>(v.pixelWidth) / reference.x, static_cast<float>(v.pixelHeight) / reference.y);
    v.logicalSize = {static_cast<float>(v.pixelWidth) / v.scale, static_cast<float>(v.pixelHeight) / v.scale};
    return v;
}

}  // namespace Frontend
