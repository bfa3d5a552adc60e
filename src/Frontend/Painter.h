#pragma once
// Flat shapes through SDL_RenderGeometry: rectangles, rounded rectangles, soft shadows, vertical gradients.

#include <SDL2/SDL.h>

#include "Engine/UI/Color.h"
#include "Frontend/Viewport.h"

namespace Frontend {

class Painter {
public:
    explicit Painter(SDL_Renderer* renderer) : renderer_(renderer) {}

    void FillRect(const PixelRect& r, Engine::Color color);
    // `radius` in device pixels, limited to half the shorter side.
    void FillRounded(const PixelRect& r, float radius, Engine::Color color);
    // A soft shadow of a rounded shape: `blur` pixels wide, moved `offsetY` pixels down.
    void Shadow(const PixelRect& r, float radius, Engine::Color color, float blur, float offsetY);
    void VerticalGradient(const PixelRect& r, Engine::Color top, Engine::Color bottom);

private:
    SDL_Renderer* renderer_;
};

}  // namespace Frontend
