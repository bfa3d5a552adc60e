// The painter's shortcuts must leave the picture as drawing it plainly would: shadows under opaque panels,
// rounded fills made of rectangles and corners. Drawn by SDL's software renderer into memory.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Frontend/Painter.h"
#include "Frontend/TextRenderer.h"
#include "Frontend/Window.h"

namespace {

struct Canvas {
    Canvas() {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 320, 200, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, 90, 160, 220, 255);
        SDL_RenderClear(renderer);
    }
    ~Canvas() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    [[nodiscard]] Uint32 At(int x, int y) const {
        return static_cast<const Uint32*>(surface->pixels)[y * surface->pitch / 4 + x];
    }
    [[nodiscard]] bool SameAs(const Canvas& o) const {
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
            painter.Shadow(c.rect, c.radius, {0, 0, 0, 0.2f}, c.blur, c.offsetY, covered);
            painter.FillRounded(c.rect, c.radius, {0.97f, 0.98f, 1, 1});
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
    SDL_Surface* glyph = TTF_RenderUTF8_Blended(TTF_OpenFont(Frontend::FontFiles{}.emoji.c_str(), 109), bear, {255, 255, 255, 255});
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

TEST(Painter, ATranslucentRoundedFillIsEvenWhereItsPiecesMeet) {
    Canvas canvas;
    Frontend::Painter painter(canvas.renderer);
    painter.FillRounded({20.3f, 20.7f, 200, 100}, 20, {0, 0, 0, 0.5f});
    SDL_RenderPresent(canvas.renderer);
    const Uint32 inside = canvas.At(120, 70);
    EXPECT_NE(inside, canvas.At(5, 5));
    // Down the seams between the middle and the side pieces, and across the rows where corners meet them.
    for (int y = 45; y < 96; ++y) {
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

    Frontend::WorldFrame drift = frame;
    drift.pieces[0].centre.x = 100.3f;  // the same half pixel
    EXPECT_EQ(Frontend::WorldSignature(drift, labels), base);

    Frontend::WorldFrame moved = frame;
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
    EXPECT_NE(Frontend::WorldSignature(frame, {}), base);
}

}  // namespace
