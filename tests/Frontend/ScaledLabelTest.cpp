// A label its transform scales (the count-down's shake, a pop) is drawn grown as a whole: its lines break where
// they break at its own size and its letters grow with it, rather than the text flowing into a wider box at the
// same size (which ran the round's hint under the speed dial at 800x600). Needs a display: the "screenshots"
// test runs the Screens cases under xvfb-run.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "Engine/GameObject.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/RectTransform.h"
#include "FrameDriver.h"
#include "Frontend/Window.h"
#include "Screenshots.h"

namespace {

// The rows of ink of the drawn picture: runs of pixel rows that hold a dark pixel.
struct Ink {
    int lines = 0;
    int height = 0;  // from the first inked row to the last
};

Ink InkOf(const std::filesystem::path& file) {
    SDL_Surface* s = TestSupport::LoadArgb(file);
    Ink ink;
    if (!s) return ink;
    int first = -1, last = -1;
    bool inLine = false;
    for (int y = 0; y < s->h; ++y) {
        bool dark = false;
        for (int x = 0; x < s->w && !dark; ++x) {
            const std::uint32_t p = TestSupport::PixelAt(*s, x, y);
            dark = ((p >> 16) & 0xFF) < 96 && ((p >> 8) & 0xFF) < 96 && (p & 0xFF) < 96;
        }
        if (dark && !inLine) ++ink.lines;
        if (dark) {
            if (first < 0) first = y;
            last = y;
        }
        inLine = dark;
    }
    SDL_FreeSurface(s);
    ink.height = first < 0 ? 0 : last - first + 1;
    return ink;
}

TEST(Screens, AScaledLabelKeepsItsLinesAndGrowsWithItsScale) {
    if (!TestSupport::HaveDisplay()) GTEST_SKIP() << "no display (the screenshots test runs this under xvfb-run)";
    TestSupport::FrameDriver driver;
    auto& root = driver.scene->CreateObject("Canvas");
    root.AddComponent<Engine::RectTransform>();
    root.AddComponent<Engine::Canvas>();
    auto& text = driver.scene->CreateObject("Hint", &root.transform());
    auto& rect = text.AddComponent<Engine::RectTransform>();
    rect.anchorMin = rect.anchorMax = rect.pivot = {0.5f, 0.5f};
    rect.sizeDelta = {360, 300};
    auto& label = text.AddComponent<Engine::Label>();
    label.SetText("type the text to smash the tower block by block");
    label.fontSize = 32;
    label.color = Engine::Color::Black();

    std::string error;
    auto window = TestSupport::OpenOffscreenWindow(error);
    ASSERT_NE(window, nullptr) << error;
    window->Attach(*driver.scene);
    const auto shoot = [&](float scale, const char* name) {
        text.transform().SetLocalScale({scale, scale, 1});
        driver.Step();
        window->Present();
        const auto file = TestSupport::ShotDir() / name;
        EXPECT_TRUE(window->SaveScreenshot(file, error)) << error;
        return InkOf(file);
    };
    const Ink plain = shoot(1, "scaled_label_1.png");
    const Ink grown = shoot(1.5f, "scaled_label_1_5.png");
    window->Detach();

    ASSERT_GE(plain.lines, 3);  // the text wraps in its box at its own size
    EXPECT_EQ(grown.lines, plain.lines);
    EXPECT_NEAR(grown.height, plain.height * 1.5, plain.height * 0.15);
}

}  // namespace
