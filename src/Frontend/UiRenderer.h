#pragma once
// Draws the scene's UI canvases, in order, with the looks of hovered, pressed and disabled widgets.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "Frontend/Painter.h"
#include "Frontend/TextRenderer.h"
#include "Frontend/Viewport.h"

namespace Engine {
class Scene;
}

namespace Frontend {

class UiEventSystem;

class UiRenderer {
public:
    UiRenderer(SDL_Renderer* renderer, TextRenderer& text, const UiEventSystem& events);
    // Pictures by sprite name: assets/sprites.json maps a name to an emoji. A missing file means none.
    void LoadSprites(const std::filesystem::path& file);
    void Draw(const Engine::Scene& scene, const Viewport& viewport);
    // A digest of everything Draw would show (rectangles, colours, texts, pictures, widget looks, the caret):
    // equal digests draw equal pictures, so the window can leave an unchanged screen as it is.
    [[nodiscard]] std::uint64_t Signature(const Engine::Scene& scene, const Viewport& viewport) const;
    // Draws the named picture fitted into `r`; false when there is no picture of that name.
    bool DrawPicture(std::string_view name, const PixelRect& r, float opacity);

private:
    SDL_Renderer* renderer_;
    Painter painter_;
    TextRenderer& text_;
    const UiEventSystem& events_;
    std::map<std::string, std::string, std::less<>> sprites_;
};

}  // namespace Frontend
