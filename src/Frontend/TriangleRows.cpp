#include "Frontend/TriangleRows.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace Frontend {
namespace {

using i64 = std::int64_t;
// Corners farther out are left to SDL: the sums below must hold 64 bits.
constexpr float kFarthest = 1e7f;

// A corner as SDL keeps it: cut to a whole pixel towards zero, then in half pixels.
struct Fixed {
    i64 x = 0, y = 0;
};

i64 Cross(Fixed a, Fixed b, i64 cx, i64 cy) { return (b.x - a.x) * (cy - a.y) - (b.y - a.y) * (cx - a.x); }

// A pixel centre on an edge belongs to the triangle when the edge is a top or a left one.
bool TopLeft(Fixed a, Fixed b, bool clockwise) {
    if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

i64 FloorDiv(i64 a, i64 b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }  // b > 0
i64 CeilDiv(i64 a, i64 b) { return -FloorDiv(-a, b); }

bool Same(const SDL_Color& p, const SDL_Color& q) { return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a; }

i64 Channel(const SDL_Color& c, int i) { return i == 0 ? c.r : i == 1 ? c.g : i == 2 ? c.b : c.a; }

}  // namespace

bool TriangleRows(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int width, int height, std::vector<RowRun>& out) {
    const SDL_Vertex* v[3] = {&a, &b, &c};
    Fixed d[3];
    for (int i = 0; i < 3; ++i) {
        const SDL_FPoint p = v[i]->position;
        if (!(std::fabs(p.x) < kFarthest && std::fabs(p.y) < kFarthest)) return false;  // (or not a number)
        d[i] = {2 * static_cast<i64>(static_cast<int>(p.x)), 2 * static_cast<i64>(static_cast<int>(p.y))};
    }
    const i64 area = Cross(d[0], d[1], d[2].x, d[2].y);
    if (area == 0) return true;  // no pixel
    const bool clockwise = area > 0;
    const i64 sign = clockwise ? 1 : -1, whole = std::abs(area);

    // The bounding box in pixels (from the first corner's pixel up to the last's), within the target.
    const i64 x0 = std::max<i64>(std::min({d[0].x, d[1].x, d[2].x}) / 2, 0);
    const i64 x1 = std::min<i64>(std::max({d[0].x, d[1].x, d[2].x}) / 2, width);
    const i64 y0 = std::max<i64>(std::min({d[0].y, d[1].y, d[2].y}) / 2, 0);
    const i64 y1 = std::min<i64>(std::max({d[0].y, d[1].y, d[2].y}) / 2, height);
    if (x1 <= x0 || y1 <= y0) return true;

    // Edge i faces corner i; its sum at a pixel is the corner's weight there, growing by `step` a pixel right.
    struct Edge {
        Fixed p, q;
        i64 bias = 0, step = 0;
    };
    Edge edges[3];
    constexpr int kEnds[3][2] = {{1, 2}, {2, 0}, {0, 1}};
    for (int i = 0; i < 3; ++i) {
        Edge& e = edges[i];
        e.p = d[kEnds[i][0]];
        e.q = d[kEnds[i][1]];
        e.bias = TopLeft(e.p, e.q, clockwise) ? 0 : -1;
        e.step = sign * (e.p.y - e.q.y) * 2;
    }
    auto weight = [&](int i, i64 x, i64 y) { return sign * Cross(edges[i].p, edges[i].q, 2 * x + 1, 2 * y + 1); };

    const bool uniform = Same(a.color, b.color) && Same(a.color, c.color);
    // How each channel's sum grows a pixel right: 0 for all when the colour is the same along a row.
    i64 slope[4] = {};
    for (int ch = 0; ch < 4; ++ch)
        for (int i = 0; i < 3; ++i) slope[ch] += edges[i].step * Channel(v[i]->color, ch);

    const std::size_t first = out.size();
    auto append = [&](RowRun run) {
        if (out.size() > first) {
            RowRun& last = out.back();
            if (last.x0 == run.x0 && last.x1 == run.x1 && last.y + last.rows == run.y && Same(last.color, run.color)) {
                ++last.rows;
                return;
            }
        }
        out.push_back(run);
    };
    for (i64 y = y0; y < y1; ++y) {
        i64 lo = x0, hi = x1 - 1, at[3];
        for (int i = 0; i < 3 && lo <= hi; ++i) {
            at[i] = weight(i, 0, y);
            const i64 base = at[i] + edges[i].bias, step = edges[i].step;
            if (step > 0) lo = std::max(lo, CeilDiv(-base, step));
            else if (step < 0) hi = std::min(hi, FloorDiv(base, -step));
            else if (base < 0) lo = hi + 1;
        }
        if (lo > hi) continue;
        if (uniform) {
            append({static_cast<int>(lo), static_cast<int>(hi + 1), static_cast<int>(y), 1, a.color});
            continue;
        }
        // A pixel's channel is its sum divided by the whole, cut down; a run lasts until one of them changes.
        i64 sum[4] = {};
        for (int ch = 0; ch < 4; ++ch)
            for (int i = 0; i < 3; ++i) sum[ch] += (at[i] + lo * edges[i].step) * Channel(v[i]->color, ch);
        const std::size_t rowStart = out.size();
        for (i64 x = lo; x <= hi;) {
            i64 next = hi + 1;
            Uint8 mixed[4];
            for (int ch = 0; ch < 4; ++ch) {
                const i64 q = sum[ch] / whole;
                mixed[ch] = static_cast<Uint8>(q);
                if (slope[ch] > 0) next = std::min(next, x + CeilDiv((q + 1) * whole - sum[ch], slope[ch]));
                else if (slope[ch] < 0) next = std::min(next, x + FloorDiv(sum[ch] - q * whole, -slope[ch]) + 1);
            }
            append({static_cast<int>(x), static_cast<int>(next), static_cast<int>(y), 1, {mixed[0], mixed[1], mixed[2], mixed[3]}});
            for (int ch = 0; ch < 4; ++ch) sum[ch] += (next - x) * slope[ch];
            x = next;
        }
        // A colour changing every few pixels is filled no faster as runs: SDL fills that one.
        if (out.size() - rowStart > static_cast<std::size_t>(std::max<i64>(8, (hi - lo + 1) / 4))) {
            out.resize(first);
            return false;
        }
    }
    return true;
}

std::vector<SoftwarePiece> SoftwarePieces(const SDL_Vertex* v, const int* indices, int count) {
    std::vector<SoftwarePiece> pieces;
    auto triangle = [&](const int (&k)[3]) {
        SoftwarePiece piece;
        std::copy(k, k + 3, piece.corners);
        pieces.push_back(piece);
    };
    int prev[3] = {-1, -1, -1};
    for (int i = 0; i + 2 < count; i += 3) {
        const int k0 = indices[i], k1 = indices[i + 1], k2 = indices[i + 2];
        // A quadrilateral: this triangle and the one before share two corners.
        int shared = 0;
        for (int k : prev) shared += (k == k0 || k == k1 || k == k2) ? 1 : 0;
        bool quad = shared == 2;
        int A = -1, B = -1, C = -1, C2 = -1;
        if (quad) {
            // This triangle's top-left and bottom-right corners, its third, and the other corner of the one before.
            const float x0 = v[k0].position.x, y0 = v[k0].position.y, x1 = v[k1].position.x, y1 = v[k1].position.y;
            const float x2 = v[k2].position.x, y2 = v[k2].position.y;
            if (x0 <= x1 && y0 <= y1) A = (x0 <= x2 && y0 <= y2) ? k0 : k2;
            else A = (x1 <= x2 && y1 <= y2) ? k1 : k2;
            if (x0 >= x1 && y0 >= y1) B = (x0 >= x2 && y0 >= y2) ? k0 : k2;
            else B = (x1 >= x2 && y1 >= y2) ? k1 : k2;
            C = (k0 != A && k0 != B) ? k0 : (k1 != A && k1 != B) ? k1 : k2;
            C2 = (prev[0] != A && prev[0] != B) ? prev[0] : (prev[1] != A && prev[1] != B) ? prev[1] : prev[2];
            const SDL_FPoint a = v[A].position, b = v[B].position;
            for (int corner : {C, C2}) {
                const SDL_FPoint c = v[corner].position;
                if (!((a.x == c.x && b.y == c.y) || (a.y == c.y && b.x == c.x))) quad = false;
            }
            if (quad && !(Same(v[A].color, v[B].color) && Same(v[A].color, v[C].color) && Same(v[A].color, v[C2].color))) quad = false;
        }
        if (quad) {
            const SDL_FPoint a = v[A].position, b = v[B].position;
            SoftwarePiece piece;
            piece.isRect = true;
            piece.rect = {a.x, a.y, b.x - a.x, b.y - a.y};
            piece.color = v[k0].color;
            pieces.push_back(piece);
            prev[0] = prev[1] = prev[2] = -1;
            continue;
        }
        if (prev[0] != -1) triangle(prev);
        prev[0] = k0;
        prev[1] = k1;
        prev[2] = k2;
    }
    if (prev[0] != -1) triangle(prev);
    return pieces;
}

}  // namespace Frontend
