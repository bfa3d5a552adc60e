#include "Frontend/Painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace Frontend {
namespace {

SDL_Color ToSdl(Engine::Color c) {
    auto b = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// The outline of a rounded rectangle, clockwise from the top left corner's arc.
void Outline(const PixelRect& r, float radius, std::vector<SDL_FPoint>& out) {
    out.clear();
    radius = std::clamp(radius, 0.0f, std::min(r.w, r.h) / 2);
    const int steps = radius < 1 ? 0 : std::clamp(static_cast<int>(radius / 3), 3, 12);
    const SDL_FPoint centres[4] = {{r.x + radius, r.y + radius},
                                   {r.x + r.w - radius, r.y + radius},
                                   {r.x + r.w - radius, r.y + r.h - radius},
                                   {r.x + radius, r.y + r.h - radius}};
    constexpr float pi = std::numbers::pi_v<float>;
    for (int corner = 0; corner < 4; ++corner) {
        const float start = pi + static_cast<float>(corner) * pi / 2;
        for (int s = 0; s <= steps; ++s) {
            const float a = start + (steps == 0 ? 0 : static_cast<float>(s) / static_cast<float>(steps) * pi / 2);
            out.push_back({centres[corner].x + radius * std::cos(a), centres[corner].y + radius * std::sin(a)});
        }
    }
}

}  // namespace

void Painter::FillRect(const PixelRect& r, Engine::Color color) { FillRounded(r, 0, color); }

void Painter::FillRounded(const PixelRect& r, float radius, Engine::Color color) {
    if (r.w <= 0 || r.h <= 0 || color.a <= 0) return;
    static thread_local std::vector<SDL_FPoint> outline;
    static thread_local std::vector<SDL_Vertex> vertices;
    Outline(r, radius, outline);
    const SDL_Color c = ToSdl(color);
    vertices.clear();
    vertices.push_back({{r.x + r.w / 2, r.y + r.h / 2}, c, {0, 0}});
    for (const SDL_FPoint& p : outline) vertices.push_back({p, c, {0, 0}});
    std::vector<int> indices;
    const int n = static_cast<int>(outline.size());
    indices.reserve(static_cast<std::size_t>(n) * 3);
    for (int i = 0; i < n; ++i) {
        indices.push_back(0);
        indices.push_back(1 + i);
        indices.push_back(1 + (i + 1) % n);
    }
    SDL_RenderGeometry(renderer_, nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

void Painter::Shadow(const PixelRect& r, float radius, Engine::Color color, float blur, float offsetY) {
    // Stacked, growing shapes of falling opacity approximate a blur well enough at card sizes.
    constexpr int kLayers = 6;
    Engine::Color layer = color;
    layer.a = color.a / static_cast<float>(kLayers) * 1.6f;
    for (int i = kLayers; i >= 1; --i) {
        const float grow = blur * static_cast<float>(i) / kLayers - blur / 2;
        FillRounded({r.x - grow, r.y - grow + offsetY, r.w + 2 * grow, r.h + 2 * grow}, radius + grow, layer);
    }
}

void Painter::VerticalGradient(const PixelRect& r, Engine::Color top, Engine::Color bottom) {
    const SDL_Color t = ToSdl(top), b = ToSdl(bottom);
    const SDL_Vertex v[4] = {{{r.x, r.y}, t, {0, 0}}, {{r.x + r.w, r.y}, t, {0, 0}},
                             {{r.x + r.w, r.y + r.h}, b, {0, 0}}, {{r.x, r.y + r.h}, b, {0, 0}}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, v, 4, indices, 6);
}

}  // namespace Frontend
