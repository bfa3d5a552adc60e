#pragma once
// Draws the scene's UI canvases, in order, with the looks of hovered, pressed and disabled widgets.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "Frontend/Painter.h"
#include "Frontend/TextRenderer.h"
#include "Frontend/UiTree.h"
#include "Frontend/Viewport.h"

namespace Engine {
class Canvas;
class Label;
class Scene;
}  // namespace Engine

namespace Frontend {

class UiEventSystem;

// How a label is drawn in its rectangle `rect` (device pixels): its text's style, and the box its lines are laid
// out in (a label its transform scales is laid out at its own size and grown as a whole).
struct LabelDrawing {
    TextStyle style;
    PixelRect box;
};
[[nodiscard]] LabelDrawing LabelDrawingOf(const Engine::Label& label, const PixelRect& rect, const Viewport& viewport, float opacity);

class UiRenderer {
public:
    UiRenderer(SDL_Renderer* renderer, TextRenderer& text, const UiEventSystem& events);
    // Pictures by sprite name: assets/sprites.json maps a name to an emoji, or to a drawn shape
    // {"fill": "#RRGGBB", "outline": "#RRGGBB", "outlineWidth": px, "radius": px} (a highlighted row, say).
    // A missing file means none.
    void LoadSprites(const std::filesystem::path& file);
    void Draw(const Engine::Scene& scene, const Viewport& viewport);
    // A digest of everything Draw would show (rectangles, colours, texts, pictures, widget looks, the caret):
    // equal digests draw equal pictures, so the window can leave an unchanged screen as it is. Canvases whose
    // changes need not redraw (Canvas::changesRedraw) are left out.
    [[nodiscard]] std::uint64_t Signature(const Engine::Scene& scene, const Viewport& viewport);
    // The scene's canvases (the window sets their screen size through it).
    [[nodiscard]] CanvasIndex& canvases() { return canvases_; }
    // Draws the named picture fitted into `r`; false when there is no picture of that name.
    bool DrawPicture(std::string_view name, const PixelRect& r, float opacity);
    void FillTurned(const UiNode& node, const Viewport& viewport, float degrees, Engine::Color color, float drop);
    // A world sprite: a named picture of sprites.json or, failing that, the name itself as an emoji (the heroes'
    // looks name their emoji directly), tinted, mirrored and turned.
    bool DrawWorldSprite(std::string_view name, const PixelRect& r, Engine::Color tint, bool flipX, float angle);

private:
    // Panels fade and rise into place when they are shown.
    static constexpr double kAppearSeconds = 0.15;
    static constexpr float kAppearRise = 24;  // layout pixels
    struct Appearance {
        float opacity = 1;
        float drop = 0;  // layout pixels below the resting place
    };
    void UpdateAppearances(const std::vector<Engine::Canvas*>& canvases, double now);
    [[nodiscard]] Appearance AppearanceOf(const Engine::Canvas* canvas, double now) const;

    SDL_Renderer* renderer_;
    Painter painter_;
    TextRenderer& text_;
    const UiEventSystem& events_;
    struct Shape {
        Engine::Color fill, outline;
        float outlineWidth = 0, radius = 0;  // layout pixels
    };
    std::map<std::string, std::string, std::less<>> sprites_;
    std::map<std::string, Shape, std::less<>> shapes_;
    float scale_ = 1;  // the viewport's, while drawing
    std::map<const Engine::Canvas*, double> shownSince_;  // unscaled time each shown canvas appeared
    bool firstFrame_ = true;
    CanvasIndex canvases_;
};

}  // namespace Frontend
