/*
 * Draws filled polygons, rounded rectangles, shadows and gradients through SDL, with cheaper paths
 * for the software renderer. There, opaque polygons are cut into rectangles and runs of pixel rows
 * and filled unblended. PrepareWorld does this for a list of polygons and notes in coveredBy_
 * which rows one of them fills from edge to edge; WorldSky and FillWorldPolygon then skip rows
 * that a later polygon hides, so they must follow PrepareWorld, sky first and polygons in list
 * order. Shadows and gradients are cached with a frame stamp, and EndFrame advances the count and
 * drops old entries.
 */
#include "Frontend/Painter.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Frontend {
namespace {

SDL_Color ToSdl(Engine::Color c) {
    auto b = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

}  // namespace

Painter::Painter(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

void Painter::FillRect(const PixelRect& r, Engine::Color color) { FillRounded(r, 0, color); }

// Row runs are computed in output pixels but drawn through SDL's scale and viewport, so the two
// agree only at scale 1 with the viewport at the origin. Otherwise polygons are left to SDL's own
// triangles.
bool Painter::RowsDrawable() const {
    if (!software_) return false;
    float scaleX = 1, scaleY = 1;
    SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
    SDL_Rect viewport{};
    SDL_RenderGetViewport(renderer_, &viewport);
    return scaleX == 1 && scaleY == 1 && viewport.x == 0 && viewport.y == 0;
}

namespace {

bool Opaque(const std::vector<SDL_Vertex>& corners) {
    return std::all_of(corners.begin(), corners.end(), [](const SDL_Vertex& v) { return v.color.a == 255; });
}

}  // namespace

// Cuts the polygon into triangles that share corner 0: five corners give (0,1,2), (0,2,3) and
// (0,3,4). This suits convex outlines; fewer than three corners give no triangle.
void Painter::FanIndices(int corners) {
    indices_.clear();
    for (int i = 1; i + 1 < corners; ++i) indices_.insert(indices_.end(), {0, i, i + 1});
}

// Appends to steps_ and runs_ without clearing either, so callers note the size of steps_
// beforehand to know their own range. Steps refer to runs_ by index, since the vector may move as
// it grows.
void Painter::Prepare(const std::vector<SDL_Vertex>& v, int width, int height) {
    const int n = static_cast<int>(v.size());
    FanIndices(n);
    for (const SoftwarePiece& piece : SoftwarePieces(v.data(), indices_.data(), static_cast<int>(indices_.size()))) {
        Step step{piece, false, runs_.size(), runs_.size()};
        if (!piece.isRect) {
            const auto* k = piece.corners;
            step.inRows = TriangleRows(v[static_cast<std::size_t>(k[0])], v[static_cast<std::size_t>(k[1])],
                                       v[static_cast<std::size_t>(k[2])], width, height, runs_);
            step.to = runs_.size();
        }
        steps_.push_back(step);
    }
}

// Draws steps [from, to) in order. `v` must be the polygon they were prepared from, because
// triangles not cut into rows still take their corners from it. `polygon` is its index in the
// prepared world, or -1 to draw every row. Blending can be off because both callers' steps come
// from polygons that passed Opaque.
void Painter::DrawSteps(const std::vector<SDL_Vertex>& v, std::size_t from, std::size_t to, int polygon) {
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRenderDrawColor(renderer_, &r, &g, &b, &a);
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetRenderDrawBlendMode(renderer_, &blend);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_Color current{};
    auto flush = [this] {
        if (!rects_.empty()) SDL_RenderFillRects(renderer_, rects_.data(), static_cast<int>(rects_.size()));
        rects_.clear();
    };
    // Collects rectangles of one colour for a single SDL call; a new colour sends the batch first.
    // An empty batch sets the colour again too, because a rectangle step may have changed it
    // since.
    auto add = [&](const SDL_Rect& rect, SDL_Color c) {
        if (rects_.empty() || c.r != current.r || c.g != current.g || c.b != current.b || c.a != current.a) {
            flush();
            current = c;
            SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        }
        rects_.push_back(rect);
    };
    for (std::size_t i = from; i < to; ++i) {
        const Step& step = steps_[i];
        if (step.piece.isRect) {
            flush();
            const SDL_Color c = step.piece.color;
            SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
            SDL_RenderFillRectF(renderer_, &step.piece.rect);
            continue;
        }
        if (!step.inRows) {
            flush();
            SDL_RenderGeometry(renderer_, nullptr, v.data(), static_cast<int>(v.size()), step.piece.corners, 3);
            continue;
        }
        for (std::size_t k = step.from; k < step.to; ++k) {
            const RowRun& run = runs_[k];
            // Rows a later polygon fills whole are left to it.
            for (int y = run.y; y < run.y + run.rows;) {
                if (HiddenBelow(y, polygon)) {
                    ++y;
                    continue;
                }
                // Joins neighbouring visible rows into one rectangle: a run of rows 10 to 14 with
                // row 12 hidden becomes rows 10-11 and 13-14.
                int end = y + 1;
                while (end < run.y + run.rows && !HiddenBelow(end, polygon)) ++end;
                add({run.x0, y, run.x1 - run.x0, end - y}, run.color);
                y = end;
            }
        }
    }
    flush();
    SDL_SetRenderDrawBlendMode(renderer_, blend);
    SDL_SetRenderDrawColor(renderer_, r, g, b, a);
}

void Painter::FillPolygon(const std::vector<SDL_Vertex>& corners) {
    const int n = static_cast<int>(corners.size());
    if (n < 3) return;
    if (Opaque(corners) && RowsDrawable()) {
        int width = 0, height = 0;
        SDL_GetRendererOutputSize(renderer_, &width, &height);
        // After a prepared world's steps, which stay as they are.
        const std::size_t steps = steps_.size(), runs = runs_.size();
        Prepare(corners, width, height);
        DrawSteps(corners, steps, steps_.size(), -1);
        steps_.resize(steps);
        runs_.resize(runs);
        return;
    }
    FanIndices(n);
    // An opaque polygon is filled straight into the picture: blended, SDL's software renderer fills each
    // triangle into a scratch picture of its bounding box first and blends that over the screen.
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetRenderDrawBlendMode(renderer_, &blend);
    if (Opaque(corners)) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(renderer_, nullptr, corners.data(), n, indices_.data(), static_cast<int>(indices_.size()));
    SDL_SetRenderDrawBlendMode(renderer_, blend);
}

// Keeps a pointer to `polygons`, not a copy, so the list must stay alive and unchanged until the
// last FillWorldPolygon. Polygons that are translucent or have under three corners are not marked
// ready and go through FillPolygon, as all do when rows can't be drawn.
void Painter::PrepareWorld(const std::vector<std::vector<SDL_Vertex>>& polygons) {
    world_ = &polygons;
    prepared_.assign(polygons.size(), {});
    steps_.clear();
    runs_.clear();
    coveredBy_.clear();
    if (!RowsDrawable()) return;
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    // One entry per output row: the index of the last polygon that fills the row whole, or -1 for
    // none.
    coveredBy_.assign(static_cast<std::size_t>(std::max(height, 0)), -1);
    for (std::size_t p = 0; p < polygons.size(); ++p) {
        const std::vector<SDL_Vertex>& v = polygons[p];
        if (v.size() < 3 || !Opaque(v)) continue;
        Prepared& prepared = prepared_[p];
        prepared.ready = true;
        prepared.from = steps_.size();
        Prepare(v, width, height);
        prepared.to = steps_.size();
        // The rows its runs fill from the screen's left edge to its right one without a gap (a rectangle fill,
        // cut as SDL cuts it, is not counted).
        spans_.clear();
        for (std::size_t i = prepared.from; i < prepared.to; ++i) {
            if (!steps_[i].inRows) continue;
            for (std::size_t k = steps_[i].from; k < steps_[i].to; ++k) {
                const RowRun& run = runs_[k];
                for (int y = run.y; y < run.y + run.rows; ++y) spans_.push_back({y, run.x0, run.x1});
            }
        }
        std::sort(spans_.begin(), spans_.end());
        for (std::size_t i = 0; i < spans_.size();) {
            const int y = spans_[i][0];
            int reach = 0;  // filled from 0 up to here
            // Spans that touch or overlap extend `reach`; one that starts beyond it leaves a gap.
            // At width 100, spans 0-40 and 40-100 reach 100 and cover the row, while 0-40 and
            // 45-100 stop at 40.
            for (; i < spans_.size() && spans_[i][0] == y; ++i)
                if (spans_[i][1] <= reach) reach = std::max(reach, spans_[i][2]);
            // Polygons are visited in drawing order, so a later one overwrites an earlier index
            // and the highest remains.
            if (reach >= width && y >= 0 && y < height) coveredBy_[static_cast<std::size_t>(y)] = static_cast<int>(p);
        }
    }
}

// A row is hidden when a polygon with a higher index, drawn later, fills it whole. The comparison
// is strict so that a polygon does not hide its own row.
bool Painter::HiddenBelow(int row, int polygon) const {
    return polygon >= 0 && row >= 0 && static_cast<std::size_t>(row) < coveredBy_.size() &&
           coveredBy_[static_cast<std::size_t>(row)] > polygon;
}

// Draws one polygon of the list given to PrepareWorld; an index past the end draws nothing. The
// whole list must be drawn in ascending order, because rows skipped here are expected to be filled
// by a later polygon.
void Painter::FillWorldPolygon(std::size_t index) {
    if (!world_ || index >= world_->size()) return;
    const std::vector<SDL_Vertex>& v = (*world_)[index];
    if (index >= prepared_.size() || !prepared_[index].ready) {
        FillPolygon(v);
        return;
    }
    DrawSteps(v, prepared_[index].from, prepared_[index].to, static_cast<int>(index));
}

// Paints only the rows that no prepared polygon fills, so the world's polygons have to be drawn
// over it afterwards. This needs coverage from PrepareWorld, an opaque sky, and a `screen` that
// starts at 0,0 and is as high as coveredBy_; otherwise the whole sky is painted.
void Painter::WorldSky(const PixelRect& screen, bool gradient, Engine::Color top, Engine::Color horizon) {
    const int w = static_cast<int>(std::lround(screen.w)), h = static_cast<int>(std::lround(screen.h));
    const bool opaque = ToSdl(top).a == 255 && (!gradient || (top.a >= 1 && horizon.a >= 1));
    const bool whole = screen.x == 0 && screen.y == 0 && static_cast<std::size_t>(h) == coveredBy_.size();
    if (coveredBy_.empty() || !opaque || !whole || w <= 0 || h <= 0) {
        if (gradient) VerticalGradient(screen, top, horizon);
        else FillRect(screen, top);
        return;
    }
    // The rows no polygon fills whole, in the colours the sky has there.
    const std::vector<Band> flat{{0, h, ToSdl(top)}};
    const std::vector<Band>& bands = gradient ? BandsOf(h, top, horizon) : flat;
    // BandsOf gives no bands when its helper surface or renderer could not be made.
    if (bands.empty()) {
        VerticalGradient(screen, top, horizon);
        return;
    }
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetRenderDrawBlendMode(renderer_, &blend);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    for (const Band& band : bands) {
        SDL_SetRenderDrawColor(renderer_, band.color.r, band.color.g, band.color.b, band.color.a);
        for (int y = band.y; y < band.y + band.rows;) {
            if (coveredBy_[static_cast<std::size_t>(y)] >= 0) {
                ++y;
                continue;
            }
            int end = y + 1;
            while (end < band.y + band.rows && coveredBy_[static_cast<std::size_t>(end)] < 0) ++end;
            const SDL_Rect rows{0, y, w, end - y};
            SDL_RenderFillRect(renderer_, &rows);
            y = end;
        }
    }
    SDL_SetRenderDrawBlendMode(renderer_, blend);
}

void Painter::FillQuad(const std::array<SDL_FPoint, 4>& corners, Engine::Color color) {
    if (color.a <= 0) return;
    const SDL_Color c = ToSdl(color);
    std::array<SDL_Vertex, 4> vertices{};
    for (std::size_t i = 0; i < 4; ++i) vertices[i] = SDL_Vertex{corners[i], c, {0, 0}};
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, vertices.data(), 4, kIndices, 6);
}

void Painter::FillRounded(const PixelRect& r, float radius, Engine::Color color) {
    if (r.w <= 0 || r.h <= 0 || color.a <= 0) return;
    // Whole pixels, so that the pieces below meet without a gap or a doubly blended seam.
    const int x0 = static_cast<int>(std::lround(r.x)), y0 = static_cast<int>(std::lround(r.y));
    const int x1 = static_cast<int>(std::lround(r.x + r.w)), y1 = static_cast<int>(std::lround(r.y + r.h));
    if (x1 <= x0 || y1 <= y0) return;
    // No corner may take more than half the shorter side: a 20 by 10 rectangle asked for radius 8
    // gets 5.
    const int rad = std::clamp(static_cast<int>(std::lround(radius)), 0, std::min(x1 - x0, y1 - y0) / 2);
    const SDL_Color c = ToSdl(color);
    // Rows of pixels, each pixel filled once: the middle as one rectangle, the rounded ends as the runs of rows
    // that share an inset. Rectangle fills are cheap in software, and a translucent fill shows no seam where
    // pieces meet (triangle fans for the corners overlapped the straight parts along their shared edges).
    // Unblended when opaque, which is cheaper still.
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetRenderDrawBlendMode(renderer_, &blend);
    if (c.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    static thread_local std::vector<SDL_Rect> rows;
    rows.clear();
    rows.push_back({x0, y0 + rad, x1 - x0, y1 - y0 - 2 * rad});
    const float fr = static_cast<float>(rad);
    int runStart = 0, runInset = -1;
    auto flush = [&](int end) {  // rows [runStart, end) of the top end, mirrored at the bottom
        if (runInset < 0 || end <= runStart) return;
        const int w = x1 - x0 - 2 * runInset, h = end - runStart;
        rows.push_back({x0 + runInset, y0 + runStart, w, h});
        // The bottom end is the top one upside down: with y1 = 100, top rows 3 and 4 are matched
        // by rows 96 and 95.
        rows.push_back({x0 + runInset, y1 - end, w, h});
    };
    for (int j = 0; j < rad; ++j) {
        // A pixel is inside when its centre is inside the corner's circle.
        const float dy = fr - (static_cast<float>(j) + 0.5f);
        // The number of pixels of row j outside the circle at each side. Radius 8 gives 5, 3, 2,
        // 1, 1, 0, 0, 0 for rows 0 to 7: at j = 0, dy is 7.5, the half chord is about 2.78, and 8
        // - 2.78 - 0.5 = 4.72 rounds up to 5. Rows with equal insets share one rectangle.
        const int inset = std::max(0, static_cast<int>(std::ceil(fr - std::sqrt(std::max(0.0f, fr * fr - dy * dy)) - 0.5f)));
        if (inset != runInset) {
            flush(j);
            runStart = j;
            runInset = inset;
        }
    }
    flush(rad);
    std::erase_if(rows, [](const SDL_Rect& row) { return row.w <= 0 || row.h <= 0; });
    SDL_RenderFillRects(renderer_, rows.data(), static_cast<int>(rows.size()));
    SDL_SetRenderDrawBlendMode(renderer_, blend);
}

namespace {

constexpr std::uint64_t kKeepFrames = 300;  // cached pictures unused this long are dropped

std::uint32_t Packed(Engine::Color c) {
    const SDL_Color b = ToSdl(c);
    return std::uint32_t(b.r) << 24 | std::uint32_t(b.g) << 16 | std::uint32_t(b.b) << 8 | b.a;
}

}  // namespace

// The painter must not outlive the renderer, because SDL_DestroyRenderer frees the renderer's
// textures itself.
Painter::~Painter() {
    for (auto& [key, c] : cache_) SDL_DestroyTexture(c.texture);
}

// Returns the cached picture for `key`, or makes it by running `paint` with the renderer aimed at
// a new, fully transparent texture. `paint` therefore draws in the picture's own coordinates. A
// hit does not paint again, so the key must tell apart whatever should look different. The result
// may be null, and the caller then draws directly; the cache owns the texture.
template <class Paint>
SDL_Texture* Painter::TextureOf(const Key& key, int w, int h, Paint&& paint) {
    auto it = cache_.find(key);
    if (it != cache_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture;
    }
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (texture) {
        // The caller may be drawing into a texture of its own, with a clip rectangle: both are put back.
        SDL_Texture* target = SDL_GetRenderTarget(renderer_);
        SDL_Rect clip{};
        const bool clipped = SDL_RenderIsClipEnabled(renderer_) == SDL_TRUE;
        if (clipped) SDL_RenderGetClipRect(renderer_, &clip);
        if (SDL_SetRenderTarget(renderer_, texture) == 0) {
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
            SDL_RenderClear(renderer_);
            paint();
        } else {
            SDL_DestroyTexture(texture);
            texture = nullptr;
        }
        SDL_SetRenderTarget(renderer_, target);
        SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
        if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    // A texture that could not be made is remembered too, so that the shape is drawn directly from then on.
    cache_[key] = Cached{texture, frame_};
    return texture;
}

void Painter::DrawShadowLayers(const PixelRect& r, float radius, Engine::Color color, float blur) {
    // Stacked, growing shapes of falling opacity approximate a blur well enough at card sizes.
    constexpr int kLayers = 6;
    Engine::Color layer = color;
    // At opacity 0.6 each layer gets 0.16, and where all six overlap they add up to about 1 -
    // 0.84^6 = 0.65.
    layer.a = color.a / static_cast<float>(kLayers) * 1.6f;
    for (int i = kLayers; i >= 1; --i) {
        // Runs from blur/2 down to -blur/3: a blur of 12 gives 6, 4, 2, 0, -2 and -4. If the
        // radius turns negative, FillRounded clamps it to 0.
        const float grow = blur * static_cast<float>(i) / kLayers - blur / 2;
        FillRounded({r.x - grow, r.y - grow, r.w + 2 * grow, r.h + 2 * grow}, radius + grow, layer);
    }
}

// `covered` is the caller's word that an opaque shape with the same rectangle and radius will be
// drawn on top; the middle of the shadow is then left out and would show as a hole without that
// shape.
void Painter::Shadow(const PixelRect& r, float radius, Engine::Color color, float blur, float offsetY, bool covered) {
    if (r.w <= 0 || r.h <= 0 || color.a <= 0) return;
    // The picture is made at a quarter step of opacity at or above the one asked and faded to it when copied:
    // a panel fading in reuses one picture (the layers are faint, so their sum scales almost linearly).
    const float keyAlpha = std::min(1.0f, std::ceil(color.a * 4) / 4);
    const int w = static_cast<int>(std::lround(r.w)), h = static_cast<int>(std::lround(r.h));
    // The largest layer grows by blur/2 on each side, so the picture needs that much room, with
    // two pixels to spare.
    const int margin = static_cast<int>(std::ceil(std::max(0.0f, blur) / 2)) + 2;
    Engine::Color keyColor = color;
    keyColor.a = keyAlpha;
    // The leading number keeps shadows (0) apart from gradient pictures (1) in the shared cache.
    // offsetY is absent because it only moves the copy.
    const Key key{0, w, h, static_cast<int>(std::lround(radius)), static_cast<int>(std::lround(blur)), Packed(keyColor), 0};
    SDL_Texture* texture = TextureOf(key, w + 2 * margin, h + 2 * margin, [&] {
        DrawShadowLayers({static_cast<float>(margin), static_cast<float>(margin), static_cast<float>(w), static_cast<float>(h)},
                         radius, keyColor, blur);
    });
    if (!texture) {
        DrawShadowLayers({r.x, r.y + offsetY, r.w, r.h}, radius, color, blur);
        return;
    }
    SDL_SetTextureAlphaMod(texture, ToSdl({0, 0, 0, color.a / keyAlpha}).a);
    const float m = static_cast<float>(margin);
    const SDL_FRect dst{r.x - m, r.y + offsetY - m, static_cast<float>(w) + 2 * m, static_cast<float>(h) + 2 * m};
    // Under a covering shape only the rim is copied: the band outside the shape's rectangle less its corners.
    const int inset = static_cast<int>(std::ceil(std::max(0.0f, radius))) + 1;
    const int offset = static_cast<int>(std::ceil(std::abs(offsetY)));
    // In picture pixels the covering shape's top lies at margin - offsetY. This rectangle stays
    // inside the shape by the corner inset and a further |offsetY| at top and bottom. With margin
    // 8, inset 9, offsetY 4 and height 100 it spans rows 17 to 90, within the shape's 4 to 103.
    const SDL_Rect inner{margin + inset, margin + inset - static_cast<int>(std::lround(offsetY)) + offset,
                         w - 2 * inset, h - 2 * inset - 2 * offset};
    if (!covered || inner.w <= 0 || inner.h <= 0) {
        SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
        return;
    }
    const int tw = w + 2 * margin, th = h + 2 * margin;
    // Top and bottom strips across the full width, then left and right between them. They do not
    // overlap, so no part of the translucent shadow is blended twice.
    const SDL_Rect parts[4] = {{0, 0, tw, inner.y},
                               {0, inner.y + inner.h, tw, th - inner.y - inner.h},
                               {0, inner.y, inner.x, inner.h},
                               {inner.x + inner.w, inner.y, tw - inner.x - inner.w, inner.h}};
    for (const SDL_Rect& p : parts) {
        if (p.w <= 0 || p.h <= 0) continue;
        const SDL_FRect to{dst.x + static_cast<float>(p.x), dst.y + static_cast<float>(p.y), static_cast<float>(p.w),
                           static_cast<float>(p.h)};
        SDL_RenderCopyF(renderer_, texture, &p, &to);
    }
}

void Painter::DrawGradient(const PixelRect& r, Engine::Color top, Engine::Color bottom) {
    const SDL_Color t = ToSdl(top), b = ToSdl(bottom);
    const SDL_Vertex v[4] = {{{r.x, r.y}, t, {0, 0}}, {{r.x + r.w, r.y}, t, {0, 0}},
                             {{r.x + r.w, r.y + r.h}, b, {0, 0}}, {{r.x, r.y + r.h}, b, {0, 0}}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, v, 4, indices, 6);
}

// Returns the rows of a vertical gradient h pixels high, with neighbouring rows of equal colour
// joined: colours A, A, B become a band of two rows and a band of one. A failure is cached as an
// empty list, which tells the caller to draw another way. The reference points into the cache,
// where EndFrame may drop the entry, so use it within the frame.
const std::vector<Painter::Band>& Painter::BandsOf(int h, Engine::Color top, Engine::Color bottom) {
    const Key key{2, 0, h, 0, 0, Packed(top), Packed(bottom)};
    auto it = bands_.find(key);
    if (it == bands_.end()) {
        // The rows' colours as SDL's software triangles give them, from a gradient one pixel wide.
        CachedBands cached;
        if (SDL_Surface* column = SDL_CreateRGBSurfaceWithFormat(0, 1, h, 32, SDL_PIXELFORMAT_ARGB8888)) {
            if (SDL_Renderer* software = SDL_CreateSoftwareRenderer(column)) {
                SDL_SetRenderDrawBlendMode(software, SDL_BLENDMODE_NONE);
                const SDL_Color t = ToSdl(top), b = ToSdl(bottom);
                const float fh = static_cast<float>(h);
                const SDL_Vertex v[4] = {{{0, 0}, t, {0, 0}}, {{1, 0}, t, {0, 0}}, {{1, fh}, b, {0, 0}}, {{0, fh}, b, {0, 0}}};
                const int indices[6] = {0, 1, 2, 0, 2, 3};
                SDL_RenderGeometry(software, nullptr, v, 4, indices, 6);
                // SDL may queue drawing; presenting makes sure the pixels are written before they
                // are read below.
                SDL_RenderPresent(software);
                for (int y = 0; y < h; ++y) {
                    const Uint32 pixel = *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(column->pixels) + y * column->pitch);
                    SDL_Color c{};
                    SDL_GetRGBA(pixel, column->format, &c.r, &c.g, &c.b, &c.a);
                    if (!cached.bands.empty()) {
                        Band& last = cached.bands.back();
                        if (last.color.r == c.r && last.color.g == c.g && last.color.b == c.b && last.color.a == c.a) {
                            ++last.rows;
                            continue;
                        }
                    }
                    cached.bands.push_back({y, 1, c});
                }
                SDL_DestroyRenderer(software);
            }
            SDL_FreeSurface(column);
        }
        it = bands_.emplace(key, std::move(cached)).first;
    }
    it->second.lastUsed = frame_;
    return it->second.bands;
}

// An opaque gradient is filled band by band, which needs neither texture nor blending. A
// translucent one, or one whose bands could not be made, is copied from a cached picture, or drawn
// as two triangles if there is no picture either.
void Painter::VerticalGradient(const PixelRect& r, Engine::Color top, Engine::Color bottom) {
    const int w = static_cast<int>(std::lround(r.w)), h = static_cast<int>(std::lround(r.h));
    if (w <= 0 || h <= 0) return;
    if (top.a >= 1 && bottom.a >= 1) {
        const std::vector<Band>& bands = BandsOf(h, top, bottom);
        if (!bands.empty()) {
            // Where the copy of a picture would land: SDL's software renderer truncates its position.
            const int x0 = static_cast<int>(r.x), y0 = static_cast<int>(r.y);
            SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
            SDL_GetRenderDrawBlendMode(renderer_, &blend);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            for (const Band& band : bands) {
                SDL_SetRenderDrawColor(renderer_, band.color.r, band.color.g, band.color.b, band.color.a);
                const SDL_Rect rows{x0, y0 + band.y, w, band.rows};
                SDL_RenderFillRect(renderer_, &rows);
            }
            SDL_SetRenderDrawBlendMode(renderer_, blend);
            return;
        }
    }
    const Key key{1, w, h, 0, 0, Packed(top), Packed(bottom)};
    SDL_Texture* texture = TextureOf(key, w, h, [&] {
        // Made opaque where the colours are, so that copying it can skip blending.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        DrawGradient({0, 0, static_cast<float>(w), static_cast<float>(h)}, top, bottom);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    });
    if (!texture) {
        DrawGradient(r, top, bottom);
        return;
    }
    const bool opaque = top.a >= 1 && bottom.a >= 1;
    // Set on each call, since TextureOf hands out new pictures in blend mode.
    SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const SDL_FRect dst{r.x, r.y, static_cast<float>(w), static_cast<float>(h)};
    SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
}

// Call once per frame: it moves the count that lastUsed is measured against. An entry last used at
// frame 10 is still kept when frame_ reaches 310 and goes at 311.
void Painter::EndFrame() {
    ++frame_;
    std::erase_if(bands_, [this](const auto& entry) { return frame_ - entry.second.lastUsed > kKeepFrames; });
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace Frontend
