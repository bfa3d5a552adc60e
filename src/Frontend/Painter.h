#pragma once
// Flat shapes through SDL_RenderGeometry: rectangles, rounded rectangles, soft shadows, vertical gradients.
//
// Shadows and gradients are many overlapping or screen-sized triangles, dear to a software renderer, and the
// same from frame to frame: each is drawn once into a texture and copied afterwards. An opaque gradient is
// rather kept as the colours of its rows (the triangles give every row one colour, whatever the width) and
// drawn as a few rectangle fills: the same pixels without a picture of the screen's size in memory. Textures
// and rows not used for a few seconds are dropped (EndFrame, once per drawn frame). The painter must go
// before its renderer.

#include <array>
#include <SDL2/SDL.h>

#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

#include "Engine/UI/Color.h"
#include "Frontend/TriangleRows.h"
#include "Frontend/Viewport.h"

namespace Frontend {

class Painter {
public:
    explicit Painter(SDL_Renderer* renderer);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    void FillRect(const PixelRect& r, Engine::Color color);
    // `radius` in device pixels, limited to half the shorter side.
    void FillRounded(const PixelRect& r, float radius, Engine::Color color);
    // A soft shadow of a rounded shape: `blur` pixels wide, moved `offsetY` pixels down. `covered`: an opaque
    // shape is drawn over it next, so the part under the shape is left out.
    void Shadow(const PixelRect& r, float radius, Engine::Color color, float blur, float offsetY, bool covered = false);
    void VerticalGradient(const PixelRect& r, Engine::Color top, Engine::Color bottom);
    // A four-cornered shape given by its corners in device pixels, in order round it (a turned rectangle).
    void FillQuad(const std::array<SDL_FPoint, 4>& corners, Engine::Color color);
    // A convex polygon (a fan from its first corner) with a colour at each corner, unblended when all are opaque.
    // In SDL's software renderer an opaque one is drawn as rows where its triangles allow (see TriangleRows.h).
    void FillPolygon(const std::vector<SDL_Vertex>& corners);
    // The world: its polygons (empty for pieces that are not polygons) worked out before any is drawn, so that
    // in SDL's software renderer the rows a later opaque polygon fills from edge to edge of the screen are not
    // filled before it, by the sky or by an earlier polygon: the same picture with far less filling (the sky,
    // the ground and its stripes lie on top of one another). Then, in drawing order, WorldSky once and
    // FillWorldPolygon for each polygon; `polygons` must stay as it is until the last.
    void PrepareWorld(const std::vector<std::vector<SDL_Vertex>>& polygons);
    void WorldSky(const PixelRect& screen, bool gradient, Engine::Color top, Engine::Color horizon);
    void FillWorldPolygon(std::size_t index);
    void EndFrame();
    [[nodiscard]] std::size_t CachedTextures() const { return cache_.size(); }
    [[nodiscard]] std::size_t CachedGradients() const { return bands_.size(); }

private:
    // What a cached picture is: its kind, size, shape and colours, in whole pixels and colour bytes.
    using Key = std::tuple<int, int, int, int, int, std::uint32_t, std::uint32_t>;
    struct Cached {
        SDL_Texture* texture = nullptr;
        std::uint64_t lastUsed = 0;
    };
    void DrawShadowLayers(const PixelRect& r, float radius, Engine::Color color, float blur);
    void DrawGradient(const PixelRect& r, Engine::Color top, Engine::Color bottom);
    // Runs of rows of one colour of an opaque gradient h pixels high: (first row, rows, colour).
    struct Band {
        int y = 0, rows = 0;
        SDL_Color color{};
    };
    struct CachedBands {
        std::vector<Band> bands;
        std::uint64_t lastUsed = 0;
    };
    const std::vector<Band>& BandsOf(int h, Engine::Color top, Engine::Color bottom);
    // The cached texture of `key`, drawn by `paint` into a transparent texture of w x h pixels when new.
    template <class Paint>
    SDL_Texture* TextureOf(const Key& key, int w, int h, Paint&& paint);

    // An opaque polygon as SDL's software renderer takes it (SoftwarePieces), each triangle as rows where it
    // gives each row one colour: steps appended to steps_ (their rows to runs_).
    struct Step {
        SoftwarePiece piece;
        bool inRows = false;
        std::size_t from = 0, to = 0;  // its rows in runs_
    };
    [[nodiscard]] bool RowsDrawable() const;  // SDL's software renderer, at scale 1, no viewport offset
    void FanIndices(int corners);
    void Prepare(const std::vector<SDL_Vertex>& corners, int width, int height);
    // Draws steps_[from, to) of the polygon `corners`, unblended; rows HiddenBelow `polygon` are left out.
    void DrawSteps(const std::vector<SDL_Vertex>& corners, std::size_t from, std::size_t to, int polygon);
    [[nodiscard]] bool HiddenBelow(int row, int polygon) const;  // a later world polygon fills the row whole

    SDL_Renderer* renderer_;
    bool software_ = false;  // the renderer is SDL's software one
    std::vector<int> indices_;  // FanIndices: the triangles of a polygon fanned from its first corner
    std::vector<Step> steps_;
    std::vector<RowRun> runs_;
    std::vector<SDL_Rect> rects_;
    // The prepared world (PrepareWorld): each polygon's steps, and for each row of the screen the last polygon
    // filling it whole (-1: none).
    struct Prepared {
        bool ready = false;
        std::size_t from = 0, to = 0;
    };
    const std::vector<std::vector<SDL_Vertex>>* world_ = nullptr;
    std::vector<Prepared> prepared_;
    std::vector<int> coveredBy_;
    std::vector<std::array<int, 3>> spans_;  // a polygon's runs row by row: row, first pixel, end
    std::map<Key, Cached> cache_;
    std::map<Key, CachedBands> bands_;
    std::uint64_t frame_ = 0;
};

}  // namespace Frontend
