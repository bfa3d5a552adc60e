/*
 * Draws labels and emoji pictures from cached textures. A label is split into measured pieces,
 * laid out in lines and drawn piece by piece; measuring its extent takes the same path up to the
 * drawing, so both agree on positions. Fonts, textures, fitted lines and emoji margins are made on
 * first use and kept in members, with fonts and textures stamped with the frame that last used
 * them. Open must succeed before anything is drawn, and EndFrame advances the frame count and
 * discards what has gone unused, so pointers to fonts and textures must not be held across it.
 */
#include "Frontend/TextRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>

#include "Engine/Log.h"
#include "Engine/Text/Utf.h"
#include "Frontend/RichText.h"

namespace Frontend {

// True when `cp` belongs to the picture before it: a joiner, a variation selector, a skin tone, a
// tag character, or whatever follows a joiner. Split uses it to keep such a sequence in one piece,
// so that the font can draw it as one glyph.
bool ContinuesEmoji(char32_t previous, char32_t cp) {
    return cp == 0x200D || cp == 0xFE0F || (cp >= 0x1F3FB && cp <= 0x1F3FF) || (cp >= 0xE0020 && cp <= 0xE007F) || previous == 0x200D;
}

namespace {

constexpr int kEmojiSize = 109;            // the one size the colour emoji font has
constexpr std::uint64_t kKeepFrames = 600;  // textures unused this long are dropped
constexpr std::uint64_t kFontKeepFrames = 30;  // font sizes unused this long are closed
constexpr int kMagnify = 4;                 // a large turned picture is drawn from a copy this many times its size


// The loop has no step of its own: NextCodePoint moves `i` past each code point, surrogate pairs
// included.
std::vector<char32_t> CodePoints(std::string_view utf8) {
    const std::u16string u16 = Engine::Text::ToUtf16(utf8);
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < u16.size();) out.push_back(Engine::Text::NextCodePoint(u16, i));
    return out;
}

// Clamped first, then rounded to the nearest: 0.5 gives 128, and anything above 1 gives 255.
Uint8 Byte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

// Fails only without the font library or the regular face; a missing emoji font merely leaves
// emoji_ null, which the other methods test for.
bool TextRenderer::Open(SDL_Renderer* renderer, const FontFiles& files, std::string& error) {
    renderer_ = renderer;
    files_ = files;
    if (TTF_Init() != 0) {  // counted: every successful call is matched in the destructor
        error = std::string("cannot start the font library: ") + TTF_GetError();
        return false;
    }
    ttfStarted_ = true;
    // Used to ask which glyphs the regular face has, which does not depend on the size, and as the
    // sign that opening succeeded: Draw and Extent do nothing without it.
    probe_ = TTF_OpenFont(files_.sans.c_str(), 24);
    if (!probe_) {
        error = "cannot open the font " + files_.sans.string() + " (install fonts-dejavu-core)";
        return false;
    }
    emoji_ = TTF_OpenFont(files_.emoji.c_str(), kEmojiSize);
    if (!emoji_) Engine::Log::Warning("no picture font at " + files_.emoji.string() + ": pictures are left out");
    return true;
}

// The textures belong to the renderer, so this must run while the renderer still exists. Fonts
// have to be closed before TTF_Quit.
TextRenderer::~TextRenderer() {
    for (auto& [key, c] : cache_) SDL_DestroyTexture(c.texture);
    for (auto& [key, f] : fonts_) TTF_CloseFont(f.font);
    if (emoji_) TTF_CloseFont(emoji_);
    if (probe_) TTF_CloseFont(probe_);
    if (ttfStarted_) TTF_Quit();
}

// The emoji font has one handle for every size, and it may be null. Other faces get a handle per
// size, and the stamp set here on each use is what keeps EndFrame from closing it.
TTF_Font* TextRenderer::FontOf(Face face, int size) {
    if (face == Face::Emoji) return emoji_;
    const auto key = std::pair{static_cast<int>(face), size};
    if (auto it = fonts_.find(key); it != fonts_.end()) {
        it->second.lastUsed = frame_;
        return it->second.font;
    }
    const std::filesystem::path& file = face == Face::SansBold ? files_.sansBold : face == Face::Mono ? files_.mono : files_.sans;
    TTF_Font* font = TTF_OpenFont(file.c_str(), size);
    if (!font) font = TTF_OpenFont(files_.sans.c_str(), size);  // a missing style falls back to the regular face
    fonts_[key] = OpenFont{font, frame_};
    return font;
}

// Gives the texture of a whole string, drawn on first use, or null when it could not be made. A
// failure is cached too, so it is not tried again each frame. The result points into cache_, and
// DrawPicture holds on to one while Magnified adds another entry, so the container must not move
// its elements on insertion.
const TextRenderer::Cached* TextRenderer::Texture(Face face, int size, std::string_view text) {
    std::string key;
    key.reserve(text.size() + 8);
    key.push_back(static_cast<char>('0' + static_cast<int>(face)));
    // All emoji sizes share one entry, since the picture is scaled when it is drawn. The '|' keeps
    // the size apart from text that starts with a digit.
    key += std::to_string(face == Face::Emoji ? kEmojiSize : size);
    key.push_back('|');
    key.append(text);
    auto it = cache_.find(key);
    if (it == cache_.end()) {
        Cached c;
        if (TTF_Font* font = FontOf(face, size)) {
            const std::string s(text);
            // Drawn in white, so one texture serves every colour through the colour modulation set
            // at each draw.
            if (SDL_Surface* surface = TTF_RenderUTF8_Blended(font, s.c_str(), SDL_Color{255, 255, 255, 255})) {
                c.texture = SDL_CreateTextureFromSurface(renderer_, surface);
                c.w = surface->w;
                c.h = surface->h;
                SDL_FreeSurface(surface);
                if (c.texture) SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
            }
            // The picture font would keep each picture's colour glyph (some 30 KiB) besides its texture: setting
            // its one size again empties that cache.
            if (face == Face::Emoji) TTF_SetFontSize(font, kEmojiSize);
        }
        it = Keep(std::move(key), c);
    }
    it->second.lastUsed = frame_;
    return it->second.texture ? &it->second : nullptr;
}

// Adds the texture at 4 bytes a pixel, 200 x 50 counting as 40,000. EndFrame subtracts by the same
// formula, so the stored size must not change meanwhile. The key must be new: for an existing one
// emplace would store nothing, yet the bytes would be counted. Both callers look it up first.
TextRenderer::TextureCache::iterator TextRenderer::Keep(std::string key, const Cached& texture) {
    textureBytes_ += static_cast<std::size_t>(texture.w) * static_cast<std::size_t>(texture.h) * 4;
    return cache_.emplace(std::move(key), texture).first;
}

// The width a piece takes in the line, in device pixels. A fixed advance goes before the face's
// own width.
float TextRenderer::PieceWidth(const Piece& piece, int size) {
    if (piece.lineBreak) return 0;
    if (piece.monoAdvance > 0) return piece.monoAdvance * static_cast<float>(CodePoints(piece.text).size());
    if (piece.face == Face::Emoji) {
        const Cached* c = Texture(Face::Emoji, size, piece.text);
        // Pictures are drawn 1.15 times the font size high: at size 20, one of 136 x 128 becomes
        // 23 high and 24.4 wide. DrawPiece and Extent use the same factor, and all three must
        // change together.
        return c && c->h > 0 ? static_cast<float>(c->w) * (static_cast<float>(size) * 1.15f / static_cast<float>(c->h)) : 0;
    }
    int w = 0, h = 0;
    if (TTF_Font* font = FontOf(piece.face, size)) TTF_SizeUTF8(font, piece.text.c_str(), &w, &h);
    return static_cast<float>(w);
}

// Measures plain text without reading markup, at the size rounded to a whole pixel and never below
// 1.
float TextRenderer::MeasureLine(std::string_view text, float pixelSize, bool bold) {
    int w = 0, h = 0;
    const std::string s(text);
    if (TTF_Font* font = FontOf(bold ? Face::SansBold : Face::Sans, std::max(1, static_cast<int>(std::lround(pixelSize)))))
        TTF_SizeUTF8(font, s.c_str(), &w, &h);
    return static_cast<float>(w);
}

// Cuts the text into pieces of one face and style. Breakable spaces and line breaks become pieces
// of their own, because Lay breaks lines there; the widths are filled in at the end.
std::vector<TextRenderer::Piece> TextRenderer::Split(std::string_view text, const TextStyle& style, int size) {
    std::vector<Piece> pieces;
    // Markup sizes are in layout pixels; the pieces are measured in device pixels.
    const float scaleToPixels = style.layoutScale;
    float faceAdvance = 0;  // the monospace face's own advance at this size, when the label asks for it
    if (style.faceMonoAdvance)
        if (TTF_Font* mono = FontOf(Face::Mono, size)) {
            int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
            if (TTF_GlyphMetrics32(mono, 'M', &minX, &maxX, &minY, &maxY, &advance) == 0) faceAdvance = static_cast<float>(advance);
        }
    // The font size is passed in layout pixels, and the advance is scaled back for each cell. With
    // pixelSize 60 and layoutScale 2, <mspace=0.5em> is 15 layout pixels and a cell is 30 device
    // pixels wide.
    for (const TextRun& run : ParseRichText(text, style.color, style.pixelSize / style.layoutScale, style.richText)) {
        const Face textFace = style.bold ? Face::SansBold : Face::Sans;
        Piece current{{}, textFace, run.color, 0};
        current.underline = run.underline;
        // Clears only the text: `current` keeps its face, colour and underline for the characters
        // that follow.
        auto flush = [&] {
            if (!current.text.empty()) pieces.push_back(current);
            current.text.clear();
        };
        char32_t previous = 0;
        for (char32_t cp : CodePoints(run.text)) {
            // Recorded before any of the branches below can continue, so `before` is right for the
            // next character whichever branch this one takes.
            const char32_t before = std::exchange(previous, cp);
            if (cp == '\n') {
                flush();
                pieces.push_back(Piece{{}, textFace, run.color, 0, 0, false, true});
                continue;
            }
            if (run.monoAdvance > 0) {  // one cell per character
                flush();
                if (cp == 0x200B) {  // a zero-width break opportunity takes no cell
                    if (!run.noBreak) pieces.push_back(Piece{{}, Face::Mono, run.color, 0, 0, true, false});
                    continue;
                }
                // The monospace face's own advance, when the label asks for it, replaces the one
                // from the markup.
                Piece cell{{}, Face::Mono, run.color, faceAdvance > 0 ? faceAdvance : run.monoAdvance * scaleToPixels};
                cell.underline = run.underline;
                Engine::Text::AppendUtf8(cell.text, cp);
                cell.space = cp == ' ' && !run.noBreak;
                pieces.push_back(std::move(cell));
                continue;
            }
            // A space inside <nobr> skips this branch and joins the text, so Lay sees one unbroken
            // word.
            if (cp == ' ' && !run.noBreak) {
                flush();
                pieces.push_back(Piece{" ", textFace, run.color, 0, 0, true, false});
                continue;
            }
            Face face = textFace;
            // Code points from 0x1F000 up take the emoji font whenever it has them; those between
            // 0x2000 and there only when the regular face lacks them; lower ones never start a
            // picture. A continuing code point stays with the emoji piece without asking the font.
            if (ContinuesEmoji(before, cp) && current.face == Face::Emoji) face = Face::Emoji;
            else if (emoji_ && (cp >= 0x1F000 || (cp > 0x2000 && !TTF_GlyphIsProvided32(probe_, cp))) &&
                     TTF_GlyphIsProvided32(emoji_, cp))
                face = Face::Emoji;
            if (face != current.face) {
                flush();
                current.face = face;
            }
            Engine::Text::AppendUtf8(current.text, cp);
        }
        flush();
    }
    // Measured only now, since a piece grows until it is flushed.
    for (Piece& p : pieces) p.width = PieceWidth(p, size);
    return pieces;
}

// Draws one piece with its left edge at `x` and its line's top at `top`. Breakable spaces draw
// nothing, not even an underline.
void TextRenderer::DrawPiece(const Piece& piece, int size, float x, float top, float lineHeight, const TextStyle& style) {
    if (piece.lineBreak || piece.space) return;
    const float alpha = piece.color.a * style.opacity;
    // The texture is shared by every label with the same text, face and size, so its colour and
    // alpha are set anew for each copy. The outline is the same texture in a dark colour, copied
    // eight times up to 2 pixels away, and must come first to lie beneath the text.
    auto blit = [&](const Cached& c, SDL_FRect dst, bool tint) {
        if (tint) SDL_SetTextureColorMod(c.texture, Byte(piece.color.r), Byte(piece.color.g), Byte(piece.color.b));
        else SDL_SetTextureColorMod(c.texture, 255, 255, 255);
        if (style.outline) {
            SDL_SetTextureColorMod(c.texture, 20, 30, 50);
            SDL_SetTextureAlphaMod(c.texture, Byte(alpha * 0.9f));
            for (auto [dx, dy] : {std::pair{-2.f, 0.f}, {2.f, 0.f}, {0.f, -2.f}, {0.f, 2.f}, {-1.5f, -1.5f}, {1.5f, 1.5f}, {-1.5f, 1.5f}, {1.5f, -1.5f}}) {
                SDL_FRect o{dst.x + dx, dst.y + dy, dst.w, dst.h};
                SDL_RenderCopyF(renderer_, c.texture, nullptr, &o);
            }
            if (tint) SDL_SetTextureColorMod(c.texture, Byte(piece.color.r), Byte(piece.color.g), Byte(piece.color.b));
            else SDL_SetTextureColorMod(c.texture, 255, 255, 255);
        }
        SDL_SetTextureAlphaMod(c.texture, Byte(alpha));
        SDL_RenderCopyF(renderer_, c.texture, nullptr, &dst);
    };
    if (piece.face == Face::Emoji) {
        const Cached* c = Texture(Face::Emoji, size, piece.text);
        if (!c || c->h == 0) return;
        const float h = static_cast<float>(size) * 1.15f;
        const float w = static_cast<float>(c->w) * h / static_cast<float>(c->h);
        // Centred in the line's height: size 30 gives a picture 34.5 high, which in a line of 40
        // starts 2.75 below the top.
        blit(*c, SDL_FRect{x, top + (lineHeight - h) / 2, w, h}, false);
        return;
    }
    if (piece.underline) {
        // A bar under the piece's cell, in its colour: a mark that does not depend on telling colours apart.
        const float thickness = std::max(2.0f, std::round(static_cast<float>(size) / 12));
        const float width = piece.width > 0 ? piece.width : 0;
        // The bar ends at the bottom of the line: 3 pixels thick at size 36, and never less than
        // 2. Extent repeats this formula.
        const SDL_FRect bar{std::round(x), std::round(top + lineHeight - thickness), width, thickness};
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, Byte(piece.color.r), Byte(piece.color.g), Byte(piece.color.b), Byte(alpha));
        SDL_RenderFillRectF(renderer_, &bar);
    }
    const Cached* c = Texture(piece.face, size, piece.text);
    if (!c) return;
    float dx = x;
    // Centres the glyph in its cell: one 18 wide in a cell of 30 starts 6 pixels in. A glyph wider
    // than its cell sticks out equally on both sides.
    if (piece.monoAdvance > 0) dx = x + (piece.monoAdvance - static_cast<float>(c->w)) / 2;
    // Whole-pixel positions and the texture's own size give an unscaled copy, so the letters stay
    // sharp.
    blit(*c, SDL_FRect{std::round(dx), std::round(top), static_cast<float>(c->w), static_cast<float>(c->h)}, true);
}

// Draws one emoji as large as fits in `box`, centred, mirrored by `flipX` and turned clockwise by
// `angle` degrees. Returns false when nothing can be drawn: no text, a box under a pixel in either
// direction, or no texture for it.
bool TextRenderer::DrawPicture(std::string_view emoji, const PixelRect& box, Engine::Color tint, bool flipX, float angle) {
    if (emoji.empty() || box.w < 1 || box.h < 1) return false;
    // One texture per picture at the font's own size, scaled by the renderer.
    const Cached* c = Texture(Face::Emoji, kEmojiSize, emoji);
    if (!c || c->h == 0) return false;
    // Keeps the glyph's own proportions inside the box.
    const float scale = std::min(box.w / static_cast<float>(c->w), box.h / static_cast<float>(c->h));
    // The smaller ratio decides: 136 x 128 in a box of 64 x 64 is scaled by 0.47 to 64 x 60.2 and
    // moved 1.9 down.
    const float w = static_cast<float>(c->w) * scale, h = static_cast<float>(c->h) * scale;
    const SDL_FRect dst{box.x + (box.w - w) / 2, box.y + (box.h - h) / 2, w, h};
    SDL_SetTextureColorMod(c->texture, Byte(tint.r), Byte(tint.g), Byte(tint.b));
    SDL_SetTextureAlphaMod(c->texture, Byte(tint.a));
    // An upright picture takes the plain copy: software renderers turn and mirror through scratch pictures of
    // the picture's whole size and of its turned bounds (10 MiB for the frame of a hero half the screen high).
    // A large one is drawn as two textured triangles instead, filled only where they are on the screen.
    constexpr float kScratchPixels = 512.0f * 512.0f;
    if (angle == 0 && !flipX) {
        SDL_RenderCopyF(renderer_, c->texture, nullptr, &dst);
    } else if (w * h <= kScratchPixels) {
        SDL_RenderCopyExF(renderer_, c->texture, nullptr, &dst, angle, nullptr, flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    } else {
        // Magnified copies this texture and keeps the copy, so a tint or alpha still set here
        // would stay in it for later draws. The corners carry the tint instead.
        SDL_SetTextureColorMod(c->texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(c->texture, 255);
        const Cached* magnified = Magnified(emoji, *c);
        const float turn = angle * 3.14159265f / 180.0f, cs = std::cos(turn), sn = std::sin(turn);
        const float cx = dst.x + w / 2, cy = dst.y + h / 2;
        const SDL_Color tinted{Byte(tint.r), Byte(tint.g), Byte(tint.b), Byte(tint.a)};
        SDL_Vertex v[4];
        const float corners[4][2] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
        for (int i = 0; i < 4; ++i) {
            const float dx = corners[i][0] * w, dy = corners[i][1] * h;  // clockwise on the screen, y down
            const float u = corners[i][0] + 0.5f;
            // Mirroring swaps the texture's left and right at the corners, while their places on
            // the screen stay the same.
            v[i] = {{cx + dx * cs - dy * sn, cy + dx * sn + dy * cs}, tinted, {flipX ? 1 - u : u, corners[i][1] + 0.5f}};
        }
        // Each triangle ends at the picture's top-left texel: SDL's software renderer multiplies the last
        // corner's texel by the triangle's area (in its fixed point) in 32 bits, which a large triangle
        // overflows, reading texels outside the picture, unless that texel is 0, 0.
        const int upright[6] = {1, 2, 0, 2, 3, 0}, mirrored[6] = {2, 3, 1, 3, 0, 1};
        // The texel 0, 0 lies at corner 0 when upright and at corner 1 when mirrored, so each list
        // ends its triangles there.
        const int* indices = flipX ? mirrored : upright;
        // Texture coordinates run from 0 to 1, so the same corners suit the plain picture when the
        // larger copy could not be made.
        SDL_RenderGeometry(renderer_, magnified ? magnified->texture : c->texture, v, 4, indices, 6);
    }
    SDL_SetTextureColorMod(c->texture, 255, 255, 255);
    return true;
}

// Gives a copy of the picture enlarged kMagnify times each way, made once and kept in cache_: 136
// x 128 becomes 544 x 512, about 1.1 MB. `picture` must have neutral colour and alpha modulation.
// Null when the copy cannot be made, and that result is cached as well.
const TextRenderer::Cached* TextRenderer::Magnified(std::string_view emoji, const Cached& picture) {
    // Texture's keys start with a digit for the face, so this prefix keeps the two kinds of entry
    // apart.
    std::string key = "M|";
    key.append(emoji);
    auto it = cache_.find(key);
    if (it == cache_.end()) {
        Cached m;
        const int w = picture.w * kMagnify, h = picture.h * kMagnify;
        if (SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h)) {
            // Drawn in passing, perhaps into the caller's own target and inside its clip rectangle: both are put back.
            SDL_Texture* target = SDL_GetRenderTarget(renderer_);
            SDL_Rect clip{};
            const bool clipped = SDL_RenderIsClipEnabled(renderer_) == SDL_TRUE;
            if (clipped) SDL_RenderGetClipRect(renderer_, &clip);
            if (SDL_SetRenderTarget(renderer_, texture) == 0) {
                // Without blending the copy replaces the new target's undefined contents, alpha
                // included. The picture's blending must be put back afterwards, as its other draws
                // rely on it.
                SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_NONE);
                SDL_RenderCopy(renderer_, picture.texture, nullptr, nullptr);
                SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
                m = Cached{texture, w, h, 0};
            } else {
                SDL_DestroyTexture(texture);
            }
            SDL_SetRenderTarget(renderer_, target);
            SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
        }
        it = Keep(std::move(key), m);
    }
    it->second.lastUsed = frame_;
    return it->second.texture ? &it->second : nullptr;
}

// Caches FitLineWithEllipsis, which measures a line several times per call. The reference returned
// lasts until a later call clears the cache.
const std::string& TextRenderer::Fitted(std::string_view text, const TextStyle& style, int size, float width) {
    // The width is keyed in whole pixels, so 200.2 and 200.4 share the line fitted for whichever
    // came first.
    std::string key = std::to_string(style.bold) + ':' + std::to_string(size) + ':' + std::to_string(std::lround(width)) + ':';
    // A code point takes at most 4 bytes, so these 1024 bytes hold every code point that is
    // measured.
    key.append(text.substr(0, 4 * kMaxFittedCodePoints));
    if (fitted_.size() > 1024) fitted_.clear();  // bounded: a resize asks for many widths in passing
    if (const auto it = fitted_.find(key); it != fitted_.end()) return it->second;
    const Face face = style.bold ? Face::SansBold : Face::Sans;
    const auto measure = [&](std::string_view line) {
        int w = 0, h = 0;
        const std::string s(line);
        if (TTF_Font* font = FontOf(face, size)) TTF_SizeUTF8(font, s.c_str(), &w, &h);
        return static_cast<float>(w);
    };
    return fitted_.emplace(std::move(key), FitLineWithEllipsis(text, width, measure)).first->second;
}

// Breaks the pieces into lines and gives each one its place in the box. Placed entries name pieces
// by index, so `pieces` must keep its order. Without a font nothing is placed, and nothing is
// drawn.
TextRenderer::Layout TextRenderer::Lay(std::string_view text, const TextStyle& style, const PixelRect& box) {
    Layout out;
    out.size = WholePixelSize(style);
    out.pieces = Split(text, style, out.size);
    const std::vector<Piece>& pieces = out.pieces;
    TTF_Font* font = FontOf(style.bold ? Face::SansBold : Face::Sans, out.size);
    if (!font) return out;
    out.lineHeight = static_cast<float>(TTF_FontLineSkip(font));

    // Lines of words; a word is the pieces between two breakable spaces.
    struct Line {
        std::size_t from = 0, to = 0;  // pieces [from, to)
        float width = 0;
    };
    std::vector<Line> lines(1);
    float pending = 0;  // width of the spaces before the next word
    for (std::size_t i = 0; i < pieces.size();) {
        if (pieces[i].lineBreak) {
            // An empty line keeps from == to, but still adds its height to the block.
            lines.back().to = i;
            lines.push_back(Line{i + 1, i + 1, 0});
            pending = 0;
            ++i;
            continue;
        }
        if (pieces[i].space) {
            // Spaces count only once another word follows on the same line, so trailing ones do
            // not shift centred or right-aligned text.
            pending += pieces[i].width;
            ++i;
            continue;
        }
        // A word may hold several pieces, such as a change of colour or a picture in its middle,
        // and these are never parted.
        std::size_t end = i;
        float wordWidth = 0;
        while (end < pieces.size() && !pieces[end].space && !pieces[end].lineBreak) wordWidth += pieces[end++].width;
        Line& line = lines.back();
        // In a box of 100, a line of 60 with a space of 10 and a word of 35 needs 105, so the word
        // moves down. The test for width > 0 lets a word wider than the box start on the current
        // line rather than leave an empty one above it.
        if (style.wrap && line.width > 0 && line.width + pending + wordWidth > box.w) {
            line.to = i;
            lines.push_back(Line{i, end, wordWidth});
        } else {
            line.width += (line.width > 0 ? pending : 0) + wordWidth;
            line.to = end;
        }
        pending = 0;
        i = end;
    }

    // The value counts row by row through a 3 x 3 grid: 5 gives column 2 and row 1, right and
    // middle.
    const int a = static_cast<int>(style.alignment);
    const int column = a % 3;  // 0 left, 1 centre, 2 right
    const int row = a / 3;     // 0 top, 1 middle, 2 bottom
    const float blockHeight = out.lineHeight * static_cast<float>(lines.size());
    // A block taller than the box sticks out: below when aligned to the top, above when aligned to
    // the bottom, and equally both ways in the middle.
    float y = row == 0 ? box.y : row == 1 ? box.y + (box.h - blockHeight) / 2 : box.y + box.h - blockHeight;
    for (const Line& line : lines) {
        // Leading spaces of a wrapped line are not drawn and take no room.
        std::size_t from = line.from;
        while (from < line.to && pieces[from].space) ++from;
        float x = column == 0 ? box.x : column == 1 ? box.x + (box.w - line.width) / 2 : box.x + box.w - line.width;
        for (std::size_t i = from; i < line.to; ++i) {
            out.placed.push_back({i, x, y});
            x += pieces[i].width;
        }
        y += out.lineHeight;
    }
    return out;
}

// Ellipsis applies only to plain labels that do not wrap. The second call has it switched off,
// which ends the recursion and also keeps Fitted from being called again while its string is in
// use.
void TextRenderer::Draw(std::string_view text, const TextStyle& style, const PixelRect& box) {
    if (text.empty() || !probe_) return;
    if (style.ellipsis && !style.wrap && !style.richText) {
        TextStyle plain = style;
        plain.ellipsis = false;
        Draw(Fitted(text, style, WholePixelSize(style), box.w), plain, box);
        return;
    }
    const Layout layout = Lay(text, style, box);
    for (const Placed& p : layout.placed)
        DrawPiece(layout.pieces[p.piece], layout.size, p.x, p.top, layout.lineHeight, style);
}

// Finds the visible part of a picture as fractions of its size, so it holds at any drawn size.
// Pixels with alpha of 0x20 or less count as clear. The result is kept for each emoji, and an
// entirely clear picture keeps Ink's defaults.
TextRenderer::Ink TextRenderer::EmojiInk(const std::string& emoji) {
    if (const auto it = emojiInk_.find(emoji); it != emojiInk_.end()) return it->second;
    Ink ink;
    if (emoji_)
        if (SDL_Surface* drawn = TTF_RenderUTF8_Blended(emoji_, emoji.c_str(), SDL_Color{255, 255, 255, 255})) {
            if (SDL_Surface* argb = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ARGB8888, 0)) {
                int x0 = argb->w, y0 = argb->h, x1 = -1, y1 = -1;
                for (int y = 0; y < argb->h; ++y) {
                    // Rows are `pitch` bytes apart, which may be more than 4 * w, so the step is
                    // made in bytes before the cast.
                    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch);
                    for (int x = 0; x < argb->w; ++x)
                        if ((row[x] >> 24) > 0x20) x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
                }
                // x1 is still -1 when no pixel was visible. The + 1 makes the far edges exclusive:
                // ink in columns 10 to 89 of 100 gives 0.1 to 0.9.
                if (x1 >= x0 && argb->w > 0 && argb->h > 0)
                    ink = {static_cast<float>(x0) / static_cast<float>(argb->w), static_cast<float>(y0) / static_cast<float>(argb->h),
                           static_cast<float>(x1 + 1) / static_cast<float>(argb->w), static_cast<float>(y1 + 1) / static_cast<float>(argb->h)};
                SDL_FreeSurface(argb);
            }
            SDL_FreeSurface(drawn);
        }
    return emojiInk_.emplace(emoji, ink).first->second;
}

// The box around what Draw would show for the same arguments, or nothing when no piece leaves a
// mark. It repeats the sizes and positions DrawPiece uses, so a change there belongs here too.
std::optional<PixelRect> TextRenderer::Extent(std::string_view text, const TextStyle& style, const PixelRect& box) {
    if (text.empty() || !probe_) return std::nullopt;
    if (style.ellipsis && !style.wrap && !style.richText) {
        TextStyle plain = style;
        plain.ellipsis = false;
        return Extent(Fitted(text, style, WholePixelSize(style), box.w), plain, box);
    }
    const Layout layout = Lay(text, style, box);
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool any = false;
    // The first box sets the bounds; starting from the zeros would stretch them to the screen's
    // corner.
    auto add = [&](float left, float top, float right, float bottom) {
        if (right <= left || bottom <= top) return;
        if (!any) x0 = left, y0 = top, x1 = right, y1 = bottom;
        x0 = std::min(x0, left), y0 = std::min(y0, top), x1 = std::max(x1, right), y1 = std::max(y1, bottom);
        any = true;
    };
    for (const Placed& p : layout.placed) {
        const Piece& piece = layout.pieces[p.piece];
        if (piece.lineBreak || piece.space) continue;
        if (piece.face == Face::Emoji) {
            // The picture's box, less the clear margin of its glyph.
            const float h = static_cast<float>(layout.size) * 1.15f, top = p.top + (layout.lineHeight - h) / 2;
            const Ink ink = EmojiInk(piece.text);
            add(p.x + ink.x0 * piece.width, top + ink.y0 * h, p.x + ink.x1 * piece.width, top + ink.y1 * h);
            continue;
        }
        if (piece.underline) add(p.x, p.top + layout.lineHeight - std::max(2.0f, std::round(static_cast<float>(layout.size) / 12)),
                                 p.x + piece.width, p.top + layout.lineHeight);
        // The glyphs' own ink above and below the baseline, across the piece's advance.
        TTF_Font* font = FontOf(piece.face, layout.size);
        if (!font) continue;
        const float baseline = p.top + static_cast<float>(TTF_FontAscent(font));
        int above = 0, below = 0;
        bool inked = false;
        for (char32_t cp : CodePoints(piece.text)) {
            int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
            // A glyph without ink, such as a space, has no height and must not widen the range.
            if (TTF_GlyphMetrics32(font, cp, &minX, &maxX, &minY, &maxY, &advance) != 0 || maxY <= minY) continue;
            above = inked ? std::max(above, maxY) : maxY;
            below = inked ? std::min(below, minY) : minY;
            inked = true;
        }
        // Glyph heights count upwards from the baseline and the screen downwards, hence the minus.
        // With the line's top at 100, an ascent of 30 and ink from -6 to 22, the box runs from 108
        // to 136.
        if (inked) add(p.x, baseline - static_cast<float>(above), p.x + piece.width, baseline - static_cast<float>(below));
    }
    if (!any) return std::nullopt;
    return PixelRect{x0, y0, x1 - x0, y1 - y0};
}

// Call once after each drawn frame: every age below is counted in these calls.
void TextRenderer::EndFrame() {
    ++frame_;
    // Takes off exactly what Keep added and returns the next entry, so that a loop can go on while
    // erasing.
    auto drop = [this](auto it) {
        SDL_DestroyTexture(it->second.texture);
        textureBytes_ -= static_cast<std::size_t>(it->second.w) * static_cast<std::size_t>(it->second.h) * 4;
        return cache_.erase(it);
    };
    if (textureBytes_ > kTextureBudget) {
        // Labels that grow and shrink with the camera leave a texture at every size they passed.
        std::vector<std::pair<std::uint64_t, std::string>> unused;
        // frame_ has already advanced, so textures used in the frame just ended have lastUsed + 1
        // == frame_ and stay, even if the budget is still exceeded.
        for (const auto& [key, c] : cache_)
            if (c.lastUsed + 1 < frame_) unused.emplace_back(c.lastUsed, key);
        // Oldest first, so that the loop can stop as soon as enough is freed. The list holds
        // copies of the keys, which outlive the erased entries.
        std::sort(unused.begin(), unused.end());
        for (const auto& [lastUsed, key] : unused) {
            if (textureBytes_ <= kTextureBudget) break;
            drop(cache_.find(key));
        }
    }
    // A font size costs some 100 KiB open, and a label nearing the camera passes a size a frame.
    if (frame_ % kFontKeepFrames == 0) {
        for (auto it = fonts_.begin(); it != fonts_.end();) {
            // Looked at every 30 frames, so a font closes 31 to 60 frames after its last use.
            // Textures already drawn with it stay usable.
            if (frame_ - it->second.lastUsed > kFontKeepFrames) {
                TTF_CloseFont(it->second.font);
                it = fonts_.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Likewise, a texture goes 601 to 720 frames after its last use, even when the budget is not
    // exceeded.
    if (frame_ % 120 != 0) return;
    for (auto it = cache_.begin(); it != cache_.end();) it = frame_ - it->second.lastUsed > kKeepFrames ? drop(it) : std::next(it);
}

}  // namespace Frontend
