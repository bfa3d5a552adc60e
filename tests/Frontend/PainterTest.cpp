// The painter's shortcuts must leave the picture as drawing it plainly would: shadows under opaque panels,
// rounded fills made of rectangles and corners. Drawn by SDL's software renderer into memory.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "Frontend/Painter.h"
#include "Frontend/TextRenderer.h"
#include "Frontend/TriangleRows.h"
#include "Frontend/Window.h"

namespace {

// A small picture in memory together with the renderer that draws into it. It owns both through
// raw pointers, so pass it by reference or pointer: a copy would free them a second time.
struct Canvas {
    Canvas() {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 320, 200, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        // The background must not be black, since the shadows and fills drawn here are black and
        // would leave no trace on it.
        SDL_SetRenderDrawColor(renderer, 90, 160, 220, 255);
        SDL_RenderClear(renderer);
    }
    ~Canvas() {
        // The renderer draws into the surface, so it goes first.
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    [[nodiscard]] Uint32 At(int x, int y) const {
        // The pitch is in bytes and a pixel takes 4 of them. With a pitch of 1280, pixel (5, 5) is
        // at index 5 * 1280 / 4 + 5 = 1605.
        return static_cast<const Uint32*>(surface->pixels)[y * surface->pitch / 4 + x];
    }
    [[nodiscard]] bool SameAs(const Canvas& o) const {
        // Exact to the byte, with no tolerance. Both pictures need the same size and format,
        // because the length comes from this one alone.
        return std::memcmp(surface->pixels, o.surface->pixels, static_cast<std::size_t>(surface->pitch * surface->h)) == 0;
    }
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
};

TEST(Painter, AShadowUnderAnOpaquePanelLeavesThePictureOfTheWholeShadow) {
    struct Case {
        Frontend::PixelRect rect;
        float radius, blur, offsetY;
    };
    // In the third case the radius of 12 is half the height of 24, so the panel has no straight
    // part at its left and right ends.
    const Case cases[] = {
        {{40, 30, 200, 120}, 16, 12, 4},
        {{40.4f, 30.6f, 199.3f, 120.5f}, 16, 12, 4},  // between pixels
        {{60, 50, 30, 24}, 12, 18, 6},               // smaller than its blur
        {{20, 20, 260, 150}, 0, 8, 0},               // square corners, no offset
    };
    for (const Case& c : cases) {
        Canvas whole, rim;
        for (auto [canvas, covered] : {std::pair{&whole, false}, std::pair{&rim, true}}) {
            Frontend::Painter painter(canvas->renderer);
            // The last argument tells the painter that an opaque panel will cover the middle of
            // the shadow. That only holds if the same rectangle is then filled with alpha 1, as
            // the next call does.
            painter.Shadow(c.rect, c.radius, {0, 0, 0, 0.2f}, c.blur, c.offsetY, covered);
            painter.FillRounded(c.rect, c.radius, {0.97f, 0.98f, 1, 1});
            // Drawing commands may be queued, and presenting carries them out, so the pixels are
            // read only after this.
            SDL_RenderPresent(canvas->renderer);
        }
        EXPECT_TRUE(whole.SameAs(rim)) << c.rect.x << "," << c.rect.y << " " << c.rect.w << "x" << c.rect.h;
    }
}

// Opaque shapes are filled unblended, which is cheaper in software; what is drawn after them blends again.
TEST(Painter, AnOpaqueFillLeavesTheNextShapeBlended) {
    for (const float radius : {0.0f, 12.0f}) {
        Canvas canvas;
        Frontend::Painter painter(canvas.renderer);
        painter.FillRounded({20, 20, 100, 60}, radius, {1, 0, 0, 1});
        SDL_BlendMode mode = SDL_BLENDMODE_NONE;
        SDL_GetRenderDrawBlendMode(canvas.renderer, &mode);
        EXPECT_EQ(mode, SDL_BLENDMODE_BLEND) << radius;
        painter.FillRounded({20, 20, 100, 60}, radius, {0, 0, 1, 0.5f});
        SDL_RenderPresent(canvas.renderer);
        const Uint32 mixed = canvas.At(70, 50);
        EXPECT_GT((mixed >> 16) & 0xFF, 100u) << std::hex << mixed;  // the red shows through the blue
        EXPECT_GT(mixed & 0xFF, 100u) << std::hex << mixed;
    }
}

// An opaque gradient is kept as its rows' colours, not as a picture of its size: it must show the pixels
// the triangles of the gradient give, at the place a copy of their picture would go (whole pixels).
TEST(Painter, AnOpaqueGradientIsThePictureItsTrianglesGive) {
    struct Case {
        Frontend::PixelRect rect;
        Engine::Color top, bottom;
    } cases[] = {
        {{0, 0, 320, 200}, {0x5E / 255.f, 0xC8 / 255.f, 0xF2 / 255.f, 1}, {0xC9 / 255.f, 0xF0 / 255.f, 1, 1}},
        {{13, 7, 250, 151}, {0.1f, 0.8f, 0.1f, 1}, {0.9f, 0.05f, 0.4f, 1}},
        {{13.7f, 7.2f, 250, 151}, {1, 1, 1, 1}, {0, 0, 0, 1}},
        {{-20, 40, 400, 90}, {0.3f, 0.3f, 0.3f, 1}, {0.3f, 0.3f, 0.3f, 1}},
    };
    for (const Case& c : cases) {
        Canvas painted, plain;
        Frontend::Painter painter(painted.renderer);
        painter.VerticalGradient(c.rect, c.top, c.bottom);
        SDL_RenderPresent(painted.renderer);
        EXPECT_EQ(painter.CachedTextures(), 0u);
        auto byte = [](float v) { return static_cast<Uint8>(v * 255.0f + 0.5f); };
        const SDL_Color t{byte(c.top.r), byte(c.top.g), byte(c.top.b), 255}, b{byte(c.bottom.r), byte(c.bottom.g), byte(c.bottom.b), 255};
        const float x = static_cast<float>(static_cast<int>(c.rect.x)), y = static_cast<float>(static_cast<int>(c.rect.y));
        const SDL_Vertex v[4] = {{{x, y}, t, {0, 0}}, {{x + c.rect.w, y}, t, {0, 0}},
                                 {{x + c.rect.w, y + c.rect.h}, b, {0, 0}}, {{x, y + c.rect.h}, b, {0, 0}}};
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        SDL_SetRenderDrawBlendMode(plain.renderer, SDL_BLENDMODE_NONE);
        SDL_RenderGeometry(plain.renderer, nullptr, v, 4, indices, 6);
        SDL_RenderPresent(plain.renderer);
        EXPECT_TRUE(painted.SameAs(plain)) << c.rect.x << "," << c.rect.y << " " << c.rect.w << "x" << c.rect.h;
    }
}

// The world's opaque polygons: in SDL's software renderer those whose triangles give each row one colour are
// filled as rows, and must show the very pixels SDL's own triangles give. One reaching so far beyond the
// screen that SDL's sums overflow shows what a polygon along the same edges within the screen shows.
TEST(Painter, AnOpaquePolygonFilledInRowsIsThePictureItsTrianglesGive) {
    auto vertex = [](float x, float y, SDL_Color c) { return SDL_Vertex{{x, y}, c, {0, 0}}; };
    const SDL_Color near{120, 200, 90, 255}, far{201, 240, 255, 255}, red{230, 57, 70, 255}, hazier{127, 203, 101, 255};
    struct Case {
        const char* what;
        std::vector<SDL_Vertex> corners;
        bool inRows;  // the first triangle is filled as rows
        std::vector<SDL_Vertex> plain = {};  // what SDL's triangles must show alike (empty: the corners)
    };
    std::vector<Case> cases = {
        {"a fogged ground band", {vertex(-900.4f, 150.2f, near), vertex(1220.7f, 150.2f, near), vertex(260.3f, 60.6f, far), vertex(40.1f, 60.6f, far)}, true},
        {"the same the other way round", {vertex(40.1f, 60.6f, far), vertex(260.3f, 60.6f, far), vertex(1220.7f, 150.2f, near), vertex(-900.4f, 150.2f, near)}, true},
        {"a band one row high", {vertex(-50, 90.5f, near), vertex(400, 90.5f, near), vertex(300, 91.7f, far), vertex(0, 91.7f, far)}, true},
        {"a flat box face", {vertex(100.5f, 40.2f, red), vertex(180.9f, 44.1f, red), vertex(176.2f, 130.8f, red), vertex(98.3f, 128.4f, red)}, true},
        {"an upright rectangle between pixels", {vertex(20.6f, 10.3f, red), vertex(90.2f, 10.3f, red), vertex(90.2f, 60.9f, red), vertex(20.6f, 60.9f, red)}, true},
        {"an upright rectangle from its bottom right", {vertex(90.2f, 60.9f, red), vertex(20.6f, 60.9f, red), vertex(20.6f, 10.3f, red), vertex(90.2f, 10.3f, red)}, true},
        {"a clipped ground of five corners", {vertex(-3000, 900, near), vertex(3300, 900, near), vertex(420, 120.5f, far), vertex(160, 110.5f, far), vertex(-100, 300, near)}, false},
        {"a side face fogged along its rows", {vertex(200, 50, near), vertex(300, 60, hazier), vertex(300, 150, hazier), vertex(200, 160, near)}, true},
        {"a fog across the whole canvas along its rows", {vertex(-20.5f, 10, near), vertex(330.2f, 30, hazier), vertex(310, 190.7f, far), vertex(0, 180, near)}, true},
        {"a colour changing every pixel", {vertex(0, 0, SDL_Color{0, 0, 0, 255}), vertex(300, 0, SDL_Color{255, 255, 255, 255}), vertex(0, 200, SDL_Color{255, 0, 255, 255})}, false},
        {"a sliver", {vertex(10, 10, red), vertex(310, 12, red), vertex(12, 11, red)}, true},
        {"far beyond the canvas", {vertex(-40000, -30000, red), vertex(40000, -30000, red), vertex(40000, 5000, red), vertex(-40000, 5000, red)}, true,
         {vertex(0, 0, red), vertex(320, 0, red), vertex(320, 200, red), vertex(0, 200, red)}},
        // Its one edge on the canvas runs from (0, 50) to (320, 150).
        {"far beyond the canvas, one edge across it", {vertex(-40000, -12450, red), vertex(40320, 12650, red), vertex(-40000, 12650, red)}, true,
         {vertex(0, 50, red), vertex(320, 150, red), vertex(320, 200, red), vertex(0, 200, red)}},
    };
    std::mt19937 random(20);  // fixed: the same shapes every run
    std::uniform_real_distribution<float> x(-150, 470), y(-100, 300);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int i = 0; i < 60; ++i) {
        const SDL_Color top{static_cast<Uint8>(byte(random)), static_cast<Uint8>(byte(random)), static_cast<Uint8>(byte(random)), 255};
        const SDL_Color bottom = i % 3 == 0 ? top : SDL_Color{static_cast<Uint8>(byte(random)), 90, 30, 255};
        const float y0 = y(random), y1 = y(random);
        // Level bands, as a ground seen from an upright camera gives them, and any triangles, of one colour or
        // of a colour changing along their rows too.
        if (i % 2 == 0) cases.push_back({"a random band", {vertex(x(random), y0, top), vertex(x(random), y0, top), vertex(x(random), y1, bottom), vertex(x(random), y1, bottom)}, false});
        else cases.push_back({"a random triangle", {vertex(x(random), y0, top), vertex(x(random), y1, i % 4 == 1 ? top : bottom), vertex(x(random), y(random), top)}, false});
    }
    for (const Case& c : cases) {
        Canvas painted, plain;
        Frontend::Painter painter(painted.renderer);
        painter.FillPolygon(c.corners);
        SDL_RenderPresent(painted.renderer);
        const std::vector<SDL_Vertex>& drawn = c.plain.empty() ? c.corners : c.plain;
        std::vector<int> fan;
        for (int i = 1; i + 1 < static_cast<int>(drawn.size()); ++i) fan.insert(fan.end(), {0, i, i + 1});
        SDL_SetRenderDrawBlendMode(plain.renderer, SDL_BLENDMODE_NONE);
        SDL_RenderGeometry(plain.renderer, nullptr, drawn.data(), static_cast<int>(drawn.size()), fan.data(), static_cast<int>(fan.size()));
        SDL_RenderPresent(plain.renderer);
        EXPECT_TRUE(painted.SameAs(plain)) << c.what << " from " << c.corners[0].position.x << "," << c.corners[0].position.y;
        std::vector<Frontend::RowRun> runs;
        if (c.inRows) {
            EXPECT_TRUE(Frontend::TriangleRows(c.corners[0], c.corners[1], c.corners[2], 320, 200, runs)) << c.what;
        }
    }
}

// The world's rows that a later opaque polygon fills from edge to edge are left out of the sky and of the
// polygons before it: the picture must be the one drawing everything in turn gives.
TEST(Painter, TheWorldWithTheRowsALaterPolygonFillsLeftOutIsThePictureOfAllOfIt) {
    auto vertex = [](float x, float y, SDL_Color c) { return SDL_Vertex{{x, y}, c, {0, 0}}; };
    const SDL_Color near{120, 200, 90, 255}, far{201, 240, 255, 255}, stripe{90, 170, 60, 255}, red{230, 57, 70, 255};
    const SDL_Color glass{255, 255, 255, 120};
    const std::vector<std::vector<SDL_Vertex>> world = {
        // A ground reaching far beyond the canvas, then stripes over it, a box standing on it, a stripe in front
        // of the box, a pane one sees through, a piece that is no polygon, and a stripe not reaching across.
        {vertex(-30000, 9000, near), vertex(160.5f, 70.2f, far), vertex(30000, 9000, near)},
        {vertex(-900, 150.2f, stripe), vertex(1220, 150.2f, stripe), vertex(400, 120.6f, stripe), vertex(-80, 120.6f, stripe)},
        {vertex(-600, 95.5f, stripe), vertex(900, 95.5f, stripe), vertex(500, 88.1f, stripe), vertex(-180, 88.1f, stripe)},
        {vertex(120.5f, 60.2f, red), vertex(180.9f, 64.1f, red), vertex(176.2f, 160.8f, red), vertex(118.3f, 158.4f, red)},
        {vertex(-900, 190.2f, stripe), vertex(1220, 190.2f, stripe), vertex(400, 140.6f, stripe), vertex(-80, 140.6f, stripe)},
        {vertex(20, 20, glass), vertex(300, 30, glass), vertex(280, 180, glass)},
        {},
        {vertex(30, 175, red), vertex(250, 175, red), vertex(250, 185, red), vertex(30, 185, red)},
    };
    const Engine::Color top{0.37f, 0.78f, 0.95f, 1}, horizon{0.79f, 0.94f, 1, 1};
    for (const bool gradient : {true, false}) {
        Canvas prepared, plain;
        {
            Frontend::Painter painter(prepared.renderer);
            painter.PrepareWorld(world);
            painter.WorldSky({0, 0, 320, 200}, gradient, top, horizon);
            for (std::size_t i = 0; i < world.size(); ++i) painter.FillWorldPolygon(i);
            SDL_RenderPresent(prepared.renderer);
        }
        {
            Frontend::Painter painter(plain.renderer);
            if (gradient) painter.VerticalGradient({0, 0, 320, 200}, top, horizon);
            else painter.FillRect({0, 0, 320, 200}, top);
            for (const std::vector<SDL_Vertex>& polygon : world) painter.FillPolygon(polygon);
            SDL_RenderPresent(plain.renderer);
        }
        EXPECT_TRUE(prepared.SameAs(plain)) << (gradient ? "under a gradient sky" : "under a sky of one colour");
    }
}

// A turned picture much larger than the screen (a hero right by the camera) is drawn where it is on the screen,
// without a scratch picture of its whole size (a 4000-pixel one took some 150 MiB for the frame).
TEST(TextRenderer, AHugeTurnedPictureIsDrawnWithoutAPictureOfItsSize) {
    Canvas canvas;
    Frontend::TextRenderer text;
    std::string error;
    ASSERT_TRUE(text.Open(canvas.renderer, {}, error)) << error;
    const Uint32 sky = canvas.At(160, 100);
    auto peakMiB = [] {
        rusage u{};
        getrusage(RUSAGE_SELF, &u);
        return u.ru_maxrss / 1024;
    };
    text.DrawPicture("\xF0\x9F\x90\xBB", {-100, -100, 500, 400}, Engine::Color::White(), false, 0);  // made once
    const long before = peakMiB();
    if (!text.DrawPicture("\xF0\x9F\x90\xBB", {160 - 2000, 100 - 2000, 4000, 4000}, Engine::Color::White(), true, 30))
        GTEST_SKIP() << "no picture font";
    SDL_RenderPresent(canvas.renderer);
    EXPECT_LT(peakMiB() - before, 30);
    EXPECT_NE(canvas.At(160, 100), sky) << "the picture does not cover the screen";
}

// A large turned picture (a hero half the screen high, leaning) is drawn as triangles too, without scratch
// pictures of its size and of its turned bounds (some 10 MiB for this one), yet as smoothly as the renderer's
// own turned copy: not in blocks of the picture's own pixels.
TEST(TextRenderer, ALargeTurnedPictureIsDrawnSmoothlyWithoutScratchPicturesOfItsSize) {
    const Frontend::PixelRect box{160 - 500, 100 - 470, 1000, 940};
    constexpr float kAngle = 27.5f;
    const char* const bear = "\xF0\x9F\x90\xBB";
    auto peakMiB = [] {
        rusage u{};
        getrusage(RUSAGE_SELF, &u);
        return u.ru_maxrss / 1024;
    };
    Canvas drawn;
    Frontend::TextRenderer text;
    std::string error;
    ASSERT_TRUE(text.Open(drawn.renderer, {}, error)) << error;
    text.DrawPicture(bear, {0, 0, 40, 40}, Engine::Color::White(), false, 0);  // the picture itself, made once
    SDL_RenderPresent(drawn.renderer);
    SDL_SetRenderDrawColor(drawn.renderer, 90, 160, 220, 255);
    SDL_RenderClear(drawn.renderer);
    const long before = peakMiB();
    if (!text.DrawPicture(bear, box, Engine::Color::White(), false, kAngle)) GTEST_SKIP() << "no picture font";
    SDL_RenderPresent(drawn.renderer);
    EXPECT_LT(peakMiB() - before, 3) << "less than the picture's own size, 1000 x 940 pixels";

    // The same picture turned by the renderer itself, through its scratch pictures.
    Canvas reference;
    Frontend::TextRenderer plain;
    ASSERT_TRUE(plain.Open(reference.renderer, {}, error)) << error;
    plain.DrawPicture(bear, {0, 0, 40, 40}, Engine::Color::White(), false, 0);
    SDL_RenderPresent(reference.renderer);
    SDL_SetRenderDrawColor(reference.renderer, 90, 160, 220, 255);
    SDL_RenderClear(reference.renderer);
    TTF_Font* font = TTF_OpenFont(Frontend::FontFiles{}.emoji.c_str(), 109);
    ASSERT_NE(font, nullptr);
    SDL_Surface* glyph = TTF_RenderUTF8_Blended(font, bear, {255, 255, 255, 255});
    TTF_CloseFont(font);
    ASSERT_NE(glyph, nullptr);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(reference.renderer, glyph);
    const float scale = std::min(box.w / static_cast<float>(glyph->w), box.h / static_cast<float>(glyph->h));
    const float w = static_cast<float>(glyph->w) * scale, h = static_cast<float>(glyph->h) * scale;
    const SDL_FRect dst{box.x + (box.w - w) / 2, box.y + (box.h - h) / 2, w, h};
    SDL_RenderCopyExF(reference.renderer, texture, nullptr, &dst, kAngle, nullptr, SDL_FLIP_NONE);
    SDL_RenderPresent(reference.renderer);
    SDL_DestroyTexture(texture);
    SDL_FreeSurface(glyph);

    // Mean difference per colour channel, in steps of 255: about 2 when drawn in blocks.
    double sum = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x)
            for (int shift : {0, 8, 16}) sum += std::abs(int(drawn.At(x, y) >> shift & 0xFF) - int(reference.At(x, y) >> shift & 0xFF));
    EXPECT_LT(sum / (320 * 200 * 3), 1.0);
}

// Labels that grow as the camera nears them leave a text at every size they passed. The texts a frame did not
// draw are kept within a budget, the longest unused going first; what the frame drew stays; font sizes not
// used for half a second are closed.
TEST(TextRenderer, TextsAndFontSizesNotDrawnLatelyAreLetGo) {
    Canvas canvas;
    Frontend::TextRenderer text;
    std::string error;
    ASSERT_TRUE(text.Open(canvas.renderer, {}, error)) << error;
    Frontend::TextStyle style;
    style.wrap = false;
    const Frontend::PixelRect box{0, 0, 320, 200};
    for (int size = 30; size < 90; ++size) {
        style.pixelSize = static_cast<float>(size);
        text.Draw("Lanes of the race " + std::to_string(size), style, box);
        style.pixelSize = 20;
        text.Draw("kept", style, box);  // drawn in every frame
        text.EndFrame();
        EXPECT_LE(text.CachedTextureBytes(), Frontend::TextRenderer::kTextureBudget + 512 * 1024) << size;
    }
    const std::size_t cached = text.CachedTextures();
    text.Draw("kept", style, box);
    EXPECT_EQ(text.CachedTextures(), cached) << "the text drawn in every frame was made again";
    EXPECT_GT(text.OpenFonts(), 10u);
    for (int frame = 0; frame < 60; ++frame) {
        text.Draw("kept", style, box);
        text.EndFrame();
    }
    EXPECT_EQ(text.OpenFonts(), 1u) << "only the size still drawn stays open";
}

// Half transparency shows up any overlap: a background channel of 220 becomes about 110 under one
// layer but about 55 under two, and a gap would leave it at 220.
TEST(Painter, ATranslucentRoundedFillIsEvenWhereItsPiecesMeet) {
    Canvas canvas;
    Frontend::Painter painter(canvas.renderer);
    painter.FillRounded({20.3f, 20.7f, 200, 100}, 20, {0, 0, 0, 0.5f});
    SDL_RenderPresent(canvas.renderer);
    const Uint32 inside = canvas.At(120, 70);
    // Without this check a fill that drew nothing would pass, as all the pixels would be equal.
    EXPECT_NE(inside, canvas.At(5, 5));
    // Down the seams between the middle and the side pieces, and across the rows where corners meet them.
    for (int y = 45; y < 96; ++y) {
        // The left seam is at 20.3 + 20 = 40.3 and the right one at 220.3 - 20 = 200.3. Rows 45 to
        // 95 keep clear of the corners, which end at 40.7 and begin again at 100.7.
        EXPECT_EQ(canvas.At(40, y), inside) << y;
        EXPECT_EQ(canvas.At(41, y), inside) << y;
        EXPECT_EQ(canvas.At(200, y), inside) << y;
    }
    for (int x = 45; x < 196; ++x) EXPECT_EQ(canvas.At(x, 41), inside) << x;
}

// A translucent card, button or pill is filled once everywhere, its rounded ends included: each pixel is the
// sky or the one blended colour, and the inside is one unbroken run along every row and every column (a seam
// is a pixel blended twice, a gap one left out).
TEST(Painter, ATranslucentRoundedFillCoversEachPixelOnce) {
    struct Case {
        Frontend::PixelRect rect;
        float radius;
    };
    const Case cases[] = {
        {{20.3f, 20.7f, 200, 100}, 24},  // a card between pixels
        {{40, 60, 200, 64}, 32},         // a pill: its two ends meet in the middle row
        {{10, 10, 61, 33}, 16.5f},       // odd sizes, the radius limited to half the height
        {{100, 30, 120, 90}, 8},
    };
    for (const Case& c : cases) {
        Canvas canvas;
        const Uint32 sky = canvas.At(0, 0);
        Frontend::Painter painter(canvas.renderer);
        painter.FillRounded(c.rect, c.radius, {1, 1, 1, 0.94f});
        SDL_RenderPresent(canvas.renderer);
        const Uint32 inside = canvas.At(static_cast<int>(c.rect.x + c.rect.w / 2), static_cast<int>(c.rect.y + c.rect.h / 2));
        ASSERT_NE(inside, sky);
        const std::string where = std::to_string(c.rect.x) + "," + std::to_string(c.rect.y) + " r" + std::to_string(c.radius);
        // Runs of the inside colour along a line of pixels: exactly one.
        auto runs = [&](int n, auto at) {
            int count = 0;
            bool in = false;
            for (int i = 0; i < n; ++i) {
                const bool now = at(i) == inside;
                count += now && !in;
                in = now;
            }
            return count;
        };
        for (int y = 0; y < canvas.surface->h; ++y)
            for (int x = 0; x < canvas.surface->w; ++x) {
                const Uint32 p = canvas.At(x, y);
                EXPECT_TRUE(p == sky || p == inside) << where << ": pixel " << x << "," << y << " blended twice";
            }
        for (int y = static_cast<int>(c.rect.y) + 1; y < static_cast<int>(c.rect.y + c.rect.h) - 1; ++y)
            EXPECT_EQ(runs(canvas.surface->w, [&](int x) { return canvas.At(x, y); }), 1) << where << ": row " << y;
        for (int x = static_cast<int>(c.rect.x) + 1; x < static_cast<int>(c.rect.x + c.rect.w) - 1; ++x)
            EXPECT_EQ(runs(canvas.surface->h, [&](int y) { return canvas.At(x, y); }), 1) << where << ": column " << x;
    }
}

TEST(WorldSignature, ChangesWithWhatIsDrawnAndNotWithDriftBelowHalfAPixel) {
    Frontend::WorldFrame frame;
    frame.hasCamera = true;
    Frontend::WorldPiece hero;
    hero.sprite = "\xF0\x9F\x90\xBB";
    hero.centre = {100.1f, 200};
    hero.size = {80, 80};
    hero.tint = Engine::Color::White();
    frame.pieces.push_back(hero);
    std::vector<Frontend::WorldLabel> labels(1);
    labels[0].text = "Ann";
    labels[0].centre = {100, 150};
    labels[0].pixelSize = 20;
    const std::uint64_t base = Frontend::WorldSignature(frame, labels);
    EXPECT_EQ(Frontend::WorldSignature(frame, labels), base);

    // Each variant below is a copy with one thing changed, so a failure points at the field that
    // the signature mishandles.
    Frontend::WorldFrame drift = frame;
    drift.pieces[0].centre.x = 100.3f;  // the same half pixel
    EXPECT_EQ(Frontend::WorldSignature(drift, labels), base);

    Frontend::WorldFrame moved = frame;
    // Positions count in steps of half a pixel: 100.1 and 100.3 lie between 100 and 100.5, while
    // 100.6 falls in the next step.
    moved.pieces[0].centre.x = 100.6f;
    EXPECT_NE(Frontend::WorldSignature(moved, labels), base);
    Frontend::WorldFrame tinted = frame;
    tinted.pieces[0].tint.a = 0.5f;
    EXPECT_NE(Frontend::WorldSignature(tinted, labels), base);
    Frontend::WorldFrame turned = frame;
    turned.pieces[0].angle = 3;
    EXPECT_NE(Frontend::WorldSignature(turned, labels), base);
    std::vector<Frontend::WorldLabel> renamed = labels;
    renamed[0].text = "Anna";
    EXPECT_NE(Frontend::WorldSignature(frame, renamed), base);
    // Labels that disappear altogether must change the signature too, even though the frame is the
    // same.
    EXPECT_NE(Frontend::WorldSignature(frame, {}), base);
}

}  // namespace
