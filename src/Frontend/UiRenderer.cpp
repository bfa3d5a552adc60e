/*
 * Paints the UI canvases and decides whether they need painting. Draw walks each root canvas
 * through WalkCanvas and, for one object at a time, paints its image, its label and its input
 * field in that order, with the look taken from the widget above it and from the canvas's fade-in.
 * Signature walks the same CanvasIndex without painting and hashes what it finds. It reads
 * shownSince_, which Draw brings up to date, so it is meant to run before Draw in a frame.
 * LoadSprites fills the two picture tables that DrawPicture and DrawWorldSprite look names up in.
 */
#include "Frontend/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "Engine/GameObject.h"
#include "Engine/Log.h"
#include "Engine/Scene.h"
#include "Engine/Storage/JsonText.h"
#include "Engine/Transform.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Selectable.h"
#include "Frontend/UiEvents.h"
#include "Frontend/UiTree.h"

namespace Frontend {
namespace {

Engine::Color Lighten(Engine::Color c, float t) { return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a}; }
Engine::Color Darken(Engine::Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

SDL_Rect ClipOf(const UiRect& clip, const Viewport& v) {
    const PixelRect p = v.ToPixels(clip.min, clip.max);
    return {static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)), static_cast<int>(std::ceil(p.w)),
            static_cast<int>(std::ceil(p.h))};
}

}  // namespace

// Font size and line width both follow the vertical scale, so an uneven scale does not change
// where lines break. With rect.w = 200 and a scale of 2 across and 1 up, the box is 200 / 2 * 1 =
// 100 wide and starts 50 further right, centred in the rectangle. With an even scale the box
// equals the rectangle.
LabelDrawing LabelDrawingOf(const Engine::Label& label, const PixelRect& rect, const Viewport& viewport, float opacity) {
    // A label its transform scales (a count-down's shake, a pop) is drawn as itself grown: the letters grow with
    // the rectangle, so the lines break where they break at its own size.
    const Engine::Vector3 grown = label.transform().lossyScale();
    const float grow = std::fabs(grown.y);
    LabelDrawing d;
    d.box = rect;
    // A zero scale on either axis keeps the plain rectangle, which avoids the division by zero.
    // With a zero vertical scale the font size is zero too, and Draw leaves out text below one
    // pixel.
    if (std::fabs(grown.x) > 0 && grow > 0) {
        d.box.w = rect.w / std::fabs(grown.x) * grow;
        d.box.x = rect.x + (rect.w - d.box.w) / 2;
    }
    TextStyle& style = d.style;
    style.pixelSize = label.fontSize * viewport.scale * grow;
    style.color = label.color;
    style.bold = label.bold;
    style.richText = label.richText;
    style.wrap = label.wrap;
    style.outline = label.outline;
    style.alignment = label.alignment;
    style.opacity = opacity;
    style.layoutScale = viewport.scale * grow;
    style.faceMonoAdvance = label.faceMonoAdvance;
    style.ellipsis = label.ellipsis;
    return d;
}

// The text renderer and the event system are held by reference, so both must outlive this object.
// The painter is its own, separate from the one Window draws the world with.
UiRenderer::UiRenderer(SDL_Renderer* renderer, TextRenderer& text, const UiEventSystem& events)
    : renderer_(renderer), painter_(renderer), text_(text), events_(events) {}

void UiRenderer::LoadSprites(const std::filesystem::path& file) {
    // A file that cannot be opened ends the load without a log line, and the tables stay as they
    // were.
    std::ifstream in(file);
    if (!in) return;
    try {
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The raw text is checked before it is parsed, so a file nested too deeply ends in the
        // handler below like a malformed one.
        if (!Engine::JsonNestingWithinLimit(text))
            throw std::runtime_error("nested deeper than " + std::to_string(Engine::kMaxJsonDepth) + " levels");
        const auto json = nlohmann::json::parse(text);
        for (const auto& [name, value] : json.at("sprites").items()) {
            // A string entry is an emoji and an object entry a shape; an entry of another kind is
            // passed over without an error.
            if (value.is_string()) sprites_[name] = value.get<std::string>();
            if (!value.is_object()) continue;
            // Turns "#FF8000" into 0xFF8000 and then into the channels 255, 128 and 0, each
            // divided by 255. A missing key, a wrong length or a missing '#' throws, which ends
            // the whole load.
            auto colour = [&](const char* key) {
                const std::string hex = value.at(key).get<std::string>();
                if (hex.size() != 7 || hex[0] != '#') throw std::runtime_error(name + "." + key + " is not #RRGGBB");
                const unsigned long rgb = std::stoul(hex.substr(1), nullptr, 16);
                return Engine::Color{static_cast<float>((rgb >> 16) & 0xFF) / 255, static_cast<float>((rgb >> 8) & 0xFF) / 255,
                                     static_cast<float>(rgb & 0xFF) / 255, 1};
            };
            shapes_[name] = {colour("fill"), colour("outline"), value.at("outlineWidth").get<float>(), value.at("radius").get<float>()};
        }
    } catch (const std::exception& e) {
        Engine::Log::Error(file.string() + ": " + e.what() + "; pictures are left out");
        // A load counts as a whole: one bad entry also drops the entries read before it, so no
        // half-filled table remains.
        sprites_.clear();
        shapes_.clear();
    }
}

bool UiRenderer::DrawPicture(std::string_view name, const PixelRect& r, float opacity) {
    // A picture is a name from sprites.json, or the emoji itself (data such as the country flags names its
    // pictures by their emoji; no sprite name starts outside ASCII).
    if (const auto shape = shapes_.find(name); shape != shapes_.end()) {
        // The outline is a full rounded rectangle with the fill laid over it, inset by the
        // outline's width. With outlineWidth 2, radius 8 and scale_ 1.5, the inset is 3, the outer
        // radius 12 and the inner 9, so both corners curve about the same centre. The alpha comes
        // from opacity, not from the shape's colours.
        const Shape& d = shape->second;
        const float w = d.outlineWidth * scale_, radius = d.radius * scale_;
        painter_.FillRounded(r, radius, {d.outline.r, d.outline.g, d.outline.b, opacity});
        painter_.FillRounded({r.x + w, r.y + w, r.w - 2 * w, r.h - 2 * w}, std::max(0.0f, radius - w), {d.fill.r, d.fill.g, d.fill.b, opacity});
        return true;
    }
    const auto sprite = sprites_.find(name);
    // A first byte of 0x80 or more means a multi-byte UTF-8 character, so such a name stands for
    // itself when the table lacks it.
    const bool isEmoji = !name.empty() && static_cast<unsigned char>(name.front()) >= 0x80;
    // Draw relies on this false: it then fills the image's rectangle with its plain colour.
    if (sprite == sprites_.end() && !isEmoji) return false;
    const std::string_view picture = sprite != sprites_.end() ? std::string_view(sprite->second) : name;
    TextStyle style;
    // The font size is the shorter side divided by 1.2, which leaves room for the line height: a
    // 60 x 48 rectangle gives 40.
    style.pixelSize = std::min(r.h, r.w) / 1.2f;
    style.wrap = false;
    style.richText = false;
    style.opacity = opacity;
    text_.Draw(picture, style, r);
    return true;
}

bool UiRenderer::DrawWorldSprite(std::string_view name, const PixelRect& r, Engine::Color tint, bool flipX, float angle) {
    // Shapes are not looked up here, so the name of a shape yields false. The check on the first
    // byte also covers the table's value: an entry that maps to plain ASCII text is refused,
    // whereas DrawPicture would write it out.
    const auto sprite = sprites_.find(name);
    const std::string_view emoji = sprite != sprites_.end() ? std::string_view(sprite->second) : name;
    if (emoji.empty() || static_cast<unsigned char>(emoji.front()) < 0x80) return false;  // an unknown plain name
    return text_.DrawPicture(emoji, r, tint, flipX, angle);
}

void UiRenderer::UpdateAppearances(const std::vector<Engine::Canvas*>& canvases, double now) {
    // Canvases shown in the first drawn frame are simply there; any shown later fades and rises in.
    std::map<const Engine::Canvas*, double> next;
    // The table is rebuilt from the canvases shown now. One that was hidden drops out, so it fades
    // in again the next time it is shown.
    for (const Engine::Canvas* c : canvases) {
        const auto it = shownSince_.find(c);
        // The start time of -1e9 lies so far back that AppearanceOf clamps the progress to 1,
        // which means no fade.
        next[c] = it != shownSince_.end() ? it->second : (firstFrame_ ? -1e9 : now);
    }
    shownSince_ = std::move(next);
    firstFrame_ = false;
}

UiRenderer::Appearance UiRenderer::AppearanceOf(const Engine::Canvas* canvas, double now) const {
    const auto it = shownSince_.find(canvas);
    if (it == shownSince_.end()) return {};
    // Halfway through the time, t = 0.5 gives eased = 1 - 0.25 = 0.75: the canvas has three
    // quarters of its opacity and sits 24 * 0.25 = 6 layout pixels low. The movement is quick at
    // first and slows towards its resting place.
    const float t = std::clamp(static_cast<float>((now - it->second) / kAppearSeconds), 0.0f, 1.0f);
    const float eased = 1 - (1 - t) * (1 - t);
    return {eased, kAppearRise * (1 - eased)};
}

std::uint64_t UiRenderer::Signature(const Engine::Scene& scene, const Viewport& viewport) {
    std::uint64_t h = 1469598103934665603ULL;  // FNV-1a over the drawn state
    auto mix = [&h](const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) h = (h ^ bytes[i]) * 1099511628211ULL;
    };
    // Hashes the object's raw bytes, so it suits types without padding; padding bytes could differ
    // between equal values and cause needless redraws.
    auto value = [&mix](const auto& v) { mix(&v, sizeof v); };
    value(viewport.pixelWidth);
    value(viewport.pixelHeight);
    const void* looks[3] = {events_.Hovered(), events_.Pressed(), events_.Focused()};
    value(looks);
    // The same test as the caret's in Draw, so the digest changes at each half second when the
    // caret appears or goes. Without a focused field the clock is left out and a still screen
    // keeps its digest.
    if (events_.Focused()) value(std::fmod(scene.time().UnscaledTime(), 1.0) < 0.5);
    for (Engine::Canvas* canvas : canvases_.RootsInDrawOrder(scene)) {
        if (!canvas->changesRedraw) continue;
        const auto since = shownSince_.find(canvas);
        // A canvas still appearing changes every frame; a new one will start to.
        const bool appearing = since == shownSince_.end() || scene.time().UnscaledTime() - since->second < kAppearSeconds;
        // The frame count makes the digest differ in every frame of the fade. When the fade ends
        // the flag itself flips, which brings one more drawing with the canvas at rest.
        value(appearing);
        if (appearing) value(scene.time().FrameCount());
        // A newly drawn property needs to be mixed in here as well, since Window::Draw skips a
        // frame whose digest has not changed.
        WalkCanvas(*canvas, [&](const UiNode& node) {
            value(node.object);
            value(node.rect);
            value(node.clip);
            if (auto* image = node.object->GetComponent<Engine::Image>(); image && image->enabled()) {
                value(image->color);
                value(image->fillAmount);
                value(node.object->transform().localEulerAngles().z);  // a needle turns
                mix(image->sprite.name.data(), image->sprite.name.size());
            }
            if (auto* label = node.object->GetComponent<Engine::Label>(); label && label->enabled()) {
                value(label->color);
                value(label->fontSize);
                mix(label->text().data(), label->text().size());
            }
            if (auto* s = node.object->GetComponent<Engine::Selectable>()) value(s->IsInteractable());
            if (auto* field = node.object->GetComponent<Engine::InputField>()) {
                mix(field->text().data(), field->text().size());
                value(field->caretPosition());
            }
        });
    }
    return h;
}

// A plain image whose own transform turns about z (the roulette's arrow) is drawn turned about its pivot, as
// a plain four-cornered shape (its corner radius is not kept).
void UiRenderer::FillTurned(const UiNode& node, const Viewport& viewport, float degrees, Engine::Color color, float drop) {
    const auto* rect = node.object->GetComponent<Engine::RectTransform>();
    // The pivot is a fraction of the rectangle, (0, 0) at the bottom left and (1, 1) at the top
    // right; an object without a RectTransform turns about its centre.
    const Engine::Vector2 pivot = rect ? rect->pivot : Engine::Vector2{0.5f, 0.5f};
    const Engine::Vector2 size = node.rect.max - node.rect.min;
    const Engine::Vector2 about{node.rect.min.x + pivot.x * size.x, node.rect.min.y + pivot.y * size.y};
    const float radians = degrees * 3.14159265f / 180.0f, c = std::cos(radians), s = std::sin(radians);
    // The corners go round the rectangle in order, so that the quad's edges do not cross.
    const Engine::Vector2 logical[4] = {node.rect.min, {node.rect.max.x, node.rect.min.y}, node.rect.max, {node.rect.min.x, node.rect.max.y}};
    std::array<SDL_FPoint, 4> corners{};
    for (std::size_t i = 0; i < 4; ++i) {
        const Engine::Vector2 d = logical[i] - about;
        const Engine::Vector2 turned{about.x + d.x * c - d.y * s, about.y + d.x * s + d.y * c};  // counter-clockwise, y up
        // The turn is worked out with y up, and only then is y flipped for the screen. With a
        // logical height of 720, turned.y = 700, a drop of 6 and a scale of 1.5, the pixel row is
        // (720 - 700 + 6) * 1.5 = 39.
        corners[i] = {turned.x * viewport.scale, (viewport.logicalSize.y - turned.y + drop) * viewport.scale};
    }
    painter_.FillQuad(corners, color);
}

void UiRenderer::Draw(const Engine::Scene& scene, const Viewport& viewport) {
    const Engine::Selectable* hovered = events_.Hovered();
    const Engine::Selectable* pressed = events_.Pressed();
    const Engine::InputField* focused = events_.Focused();
    const double now = scene.time().UnscaledTime();
    const UiRect screen{{0, 0}, viewport.logicalSize};
    // DrawPicture sizes outlines and corner radii with this, so it is set before the walk begins.
    scale_ = viewport.scale;

    const auto canvases = canvases_.RootsInDrawOrder(scene);
    // Has to come before AppearanceOf: a canvas without a record counts as fully shown, so a new
    // one would flash at full opacity for a frame before fading in.
    UpdateAppearances(canvases, now);
    for (Engine::Canvas* canvas : canvases) {
        const Appearance look = AppearanceOf(canvas, now);
        WalkCanvas(*canvas, [&](const UiNode& node) {
            const UiRect clip = node.clip.Intersect(screen);
            if (clip.Empty()) return;
            // The clip is set just for objects that a scroll area narrows, and it is lifted again
            // at the end of the visit so that it does not cut the next object.
            const bool clipped = !(clip.min == screen.min && clip.max == screen.max);
            if (clipped) {
                const SDL_Rect c = ClipOf(clip, viewport);
                SDL_RenderSetClipRect(renderer_, &c);
            }
            // The widget this object belongs to gives the look: disabled, hovered, pressed.
            const Engine::Selectable* widget = nullptr;
            // The search starts at the object itself and goes up to the nearest enabled
            // Selectable, so a label inside a disabled button is dimmed with it.
            for (const Engine::Transform* t = &node.object->transform(); t && !widget; t = t->parent())
                if (auto* s = t->gameObject().GetComponent<Engine::Selectable>(); s && s->enabled()) widget = s;
            const bool disabled = widget && !widget->IsInteractable();
            const float opacity = (disabled ? 0.5f : 1.0f) * look.opacity;
            PixelRect rect = viewport.ToPixels(node.rect.min, node.rect.max);
            // Pixel y grows downwards, so adding the drop lowers the object. The clip was taken
            // before this and does not move with the fade-in.
            rect.y += look.drop * viewport.scale;

            if (auto* image = node.object->GetComponent<Engine::Image>();
                image && image->enabled() && !(image->pictureOnly && image->sprite.empty())) {
                Engine::Color color = image->color;
                // The pressed and hovered looks apply to the image on the widget's own object;
                // images on its children keep their colour and size.
                const bool own = widget && &widget->gameObject() == node.object;
                PixelRect r = rect;
                if (own && !disabled && widget == pressed) {
                    color = Darken(color, 0.9f);
                    // Shrinks to 95 percent about the centre: a width of 200 becomes 190, with 5
                    // pixels free on either side.
                    r = {r.x + r.w * 0.025f, r.y + r.h * 0.025f, r.w * 0.95f, r.h * 0.95f};
                } else if (own && !disabled && widget == hovered) {
                    color = Lighten(color, 0.2f);
                }
                if (disabled) color = Engine::Color{0.62f, 0.66f, 0.70f, color.a};
                // The fill runs from the left edge: an amount of 0.25 leaves 50 of 200 pixels.
                r.w *= std::clamp(image->fillAmount, 0.0f, 1.0f);
                const float radius = image->cornerRadius * viewport.scale;
                color.a *= look.opacity;
                if (image->shadow)
                    painter_.Shadow(r, radius, {0, 0, 0, 0.2f * color.a}, 12 * viewport.scale, 4 * viewport.scale,
                                    image->sprite.empty() && color.a >= 1);
                const float turn = node.object->transform().localEulerAngles().z;
                // The angle is taken modulo 360, so a full turn counts as unturned and keeps its
                // rounded corners.
                if (image->sprite.empty() && std::fmod(std::fabs(turn), 360.0f) > 0.01f) {
                    FillTurned(node, viewport, turn, color, look.drop);
                } else if (image->sprite.empty() || !DrawPicture(image->sprite.name, r, color.a * (disabled ? 0.5f : 1.0f))) {
                    painter_.FillRounded(r, radius, color);
                }
            }
            if (auto* label = node.object->GetComponent<Engine::Label>(); label && label->enabled()) {
                const LabelDrawing drawing = LabelDrawingOf(*label, rect, viewport, opacity);
                if (drawing.style.pixelSize >= 1) text_.Draw(label->text(), drawing.style, drawing.box);
            }
            if (auto* field = node.object->GetComponent<Engine::InputField>(); field && field->enabled()) {
                constexpr float kFieldText = 24;
                const float pad = 16 * viewport.scale;
                const PixelRect inner{rect.x + pad, rect.y, rect.w - 2 * pad, rect.h};
                TextStyle style;
                style.pixelSize = kFieldText * viewport.scale;
                style.color = {0.114f, 0.208f, 0.341f, 1};
                style.richText = false;  // what a player types is shown as typed
                style.wrap = false;
                style.alignment = Engine::TextAlignment::Left;
                style.opacity = opacity;
                text_.Draw(field->text(), style, inner);
                // A caret that blinks once a second at the edit position.
                if (field == focused && std::fmod(now, 1.0) < 0.5) {
                    // The caret position is used as a byte offset into the UTF-8 text. It must not
                    // exceed the text's length, where substr would throw.
                    const std::string before = field->text().substr(0, static_cast<std::size_t>(field->caretPosition()));
                    const float x = inner.x + text_.MeasureLine(before, style.pixelSize);
                    painter_.FillRect({x, rect.y + rect.h * 0.2f, 2 * viewport.scale, rect.h * 0.6f}, style.color);
                }
            }
            if (clipped) SDL_RenderSetClipRect(renderer_, nullptr);
        });
    }
    painter_.EndFrame();
}

}  // namespace Frontend
