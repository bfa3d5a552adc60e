#pragma once
// SDL's software renderer fills a triangle pixel by pixel over its whole bounding box, and where its corners
// differ in colour (the fog of a ground plane) it divides four times for every pixel of it. Most of the world's
// triangles give each row one colour, though (a flat colour, or a fog that changes with depth only), and the
// rest change colour along a row every many pixels (the fogged side of a box). Those are drawn far cheaper as
// rectangle fills of runs of their rows, with the very pixels SDL would give them: the same coverage (pixel
// centres, the top-left rule, corners cut to whole pixels as SDL cuts them) and each pixel's colour worked out
// with SDL's own sums. SDL keeps those sums in 32 bits, which a ground plane reaching
// thousands of pixels beyond the screen overflows (SDL then fills its whole box with pixels of no meaning,
// slowly); here they hold 64 bits, so such a triangle shows what its part on the screen is. Pure maths: the
// Painter draws the runs.

#include <SDL2/SDL.h>

#include <vector>

namespace Frontend {

// Pixels [x0, x1) of `rows` rows from row y, all of one colour.
struct RowRun {
    int x0 = 0, x1 = 0, y = 0, rows = 1;
    SDL_Color color{};
};

// Appends the runs SDL's software renderer fills for the triangle a b c in a target of width x height pixels
// (no viewport offset, no render scale). False, appending nothing, when its colour changes every few pixels
// along a row (or a corner lies millions of pixels away): SDL must fill that one itself.
bool TriangleRows(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int width, int height, std::vector<RowRun>& out);

// How SDL's software renderer takes a list of triangles (indices, three a triangle): two triangles after one
// another that make an axis-aligned rectangle of one colour become one rectangle fill, the rest are filled as
// triangles. The pieces in drawing order.
struct SoftwarePiece {
    bool isRect = false;
    SDL_FRect rect{};     // a rectangle fill (isRect)
    SDL_Color color{};
    int corners[3] = {};  // a triangle's vertex indices (not isRect)
};
[[nodiscard]] std::vector<SoftwarePiece> SoftwarePieces(const SDL_Vertex* vertices, const int* indices, int count);

}  // namespace Frontend
