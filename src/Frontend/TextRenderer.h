#pragma once
// Label text through SDL_ttf: DejaVu Sans (regular, bold), DejaVu Sans Mono for monospaced runs, and
// Noto Color Emoji for pictures (its colour glyphs exist only at size 109, so they are scaled to the line).
// Every piece of text becomes a white texture once, tinted when drawn, and is dropped after it has not been
// drawn for a few seconds; nothing is rendered by SDL_ttf in a frame that shows the same texts as the last.

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <filesystem>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Engine/UI/Color.h"
#include "Engine/UI/Label.h"
#include "Frontend/Viewport.h"

namespace Frontend {

// Whether `cp`, coming after `previous`, belongs to the emoji being drawn rather than starting a glyph of its
// own: a zero-width joiner and what it joins (the pirate flag is a black flag, a joiner and a skull), a
// variation selector, a skin tone, a tag letter.
[[nodiscard]] bool ContinuesEmoji(char32_t previous, char32_t cp);

struct FontFiles {
    std::filesystem::path sans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::filesystem::path sansBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    std::filesystem::path mono = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
    std::filesystem::path emoji = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
};

struct TextStyle {
    float pixelSize = 24;  // device pixels
    Engine::Color color = Engine::Color::White();
    bool bold = false;
    bool richText = true;
    bool wrap = true;
    bool outline = false;
    Engine::TextAlignment alignment = Engine::TextAlignment::Center;
    float opacity = 1;
    float layoutScale = 1;  // device pixels per layout pixel (sizes written in the markup)
    bool faceMonoAdvance = false;  // monospaced runs at the monospace face's own advance, not the tag's
    bool ellipsis = false;         // plain text without wrap: cut to the box's width, ending in "…"
};

class TextRenderer {
public:
    // Opens the fonts; false with `error` when the text font is missing (pictures are optional).
    bool Open(SDL_Renderer* renderer, const FontFiles& files, std::string& error);
    ~TextRenderer();

    // Draws `text` (label markup) inside `box` (device pixels), clipped by the caller's clip rectangle.
    void Draw(std::string_view text, const TextStyle& style, const PixelRect& box);
    // Where Draw would put ink for the same arguments: the glyphs' own extent above and below the baseline
    // across their advance, pictures and underlines included, before any clip (none: nothing is drawn).
    [[nodiscard]] std::optional<PixelRect> Extent(std::string_view text, const TextStyle& style, const PixelRect& box);
    // One picture (an emoji sequence) stretched over `box`, multiplied by `tint`, mirrored and turned by `angle`
    // degrees about its centre: the world's sprites. False when the picture font cannot draw it.
    bool DrawPicture(std::string_view emoji, const PixelRect& box, Engine::Color tint, bool flipX, float angle);
    // Width of a plain single line at that size, device pixels.
    [[nodiscard]] float MeasureLine(std::string_view text, float pixelSize, bool bold = false);
    // Drops textures not drawn for a while, and beyond kTextureBudget bytes those the frame did not draw, the
    // longest unused first; closes the font sizes not used for a while. Call once per drawn frame.
    void EndFrame();
    [[nodiscard]] std::size_t CachedTextures() const { return cache_.size(); }
    [[nodiscard]] std::size_t CachedTextureBytes() const { return textureBytes_; }
    [[nodiscard]] std::size_t OpenFonts() const { return fonts_.size(); }
    static constexpr std::size_t kTextureBudget = 2u << 20;

private:
    enum class Face { Sans, SansBold, Mono, Emoji };
    struct Piece {  // text of one face and colour, no break inside
        std::string text;
        Face face;
        Engine::Color color;
        float monoAdvance;  // device pixels per character; 0: proportional
        float width = 0;
        bool space = false;  // a breakable white-space piece
        bool lineBreak = false;
        bool underline = false;
    };
    struct Cached {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        std::uint64_t lastUsed = 0;
    };

    // The pieces of a text and where each is drawn: its left edge and the top of its line, device pixels.
    struct Placed {
        std::size_t piece;
        float x, top;
    };
    struct Layout {
        std::vector<Piece> pieces;
        std::vector<Placed> placed;
        float lineHeight = 0;
        int size = 0;
    };
    Layout Lay(std::string_view text, const TextStyle& style, const PixelRect& box);
    // The size a style's text is drawn at: whole pixels, 4 to 400.
    [[nodiscard]] static int WholePixelSize(const TextStyle& style) {
        return std::clamp(static_cast<int>(std::lround(style.pixelSize)), 4, 400);
    }

    // The part of a picture's glyph that is not clear, as shares of its box (measured once per picture).
    struct Ink {
        float x0 = 0, y0 = 0, x1 = 1, y1 = 1;
    };
    Ink EmojiInk(const std::string& emoji);

    TTF_Font* FontOf(Face face, int size);
    const Cached* Texture(Face face, int size, std::string_view text);
    // `picture` (an emoji's texture) magnified with smoothing, for drawing it large as triangles, which SDL's
    // software renderer fills without smoothing: from the picture itself they would show its pixels as blocks.
    const Cached* Magnified(std::string_view emoji, const Cached& picture);
    using TextureCache = std::unordered_map<std::string, Cached>;
    // Puts a made texture in the cache, counting its bytes against kTextureBudget.
    TextureCache::iterator Keep(std::string key, const Cached& texture);
    float PieceWidth(const Piece& piece, int size);
    void DrawPiece(const Piece& piece, int size, float x, float baselineTop, float lineHeight, const TextStyle& style);
    // `text` cut to fit `width` with an ellipsis (FitLineWithEllipsis), remembered for the next frames.
    const std::string& Fitted(std::string_view text, const TextStyle& style, int size, float width);
    std::vector<Piece> Split(std::string_view text, const TextStyle& style, int size);

    SDL_Renderer* renderer_ = nullptr;
    FontFiles files_;
    struct OpenFont {
        TTF_Font* font = nullptr;
        std::uint64_t lastUsed = 0;
    };
    std::map<std::pair<int, int>, OpenFont> fonts_;  // (face, size)
    std::size_t textureBytes_ = 0;                   // of the textures in cache_
    TTF_Font* emoji_ = nullptr;                       // one size only
    TTF_Font* probe_ = nullptr;                       // DejaVu Sans, to ask which characters it has
    TextureCache cache_;
    std::unordered_map<std::string, std::string> fitted_;  // (face, size, width, text) -> the cut text
    std::unordered_map<std::string, Ink> emojiInk_;
    std::uint64_t frame_ = 0;
    bool ttfStarted_ = false;
};

}  // namespace Frontend
