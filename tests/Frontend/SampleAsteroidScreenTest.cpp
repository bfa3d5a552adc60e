// The asteroid sample drawn as a player sees it: the rocks with their words, the ship and the score, then the
// results card once a rock has hit. Needs a display: the "screenshots" test runs the Screens cases under
// xvfb-run; without one the case is skipped.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "App/Samples/SampleAsteroidAssembly.h"
#include "Engine/GameObject.h"
#include "Engine/Storage/PreferenceStore.h"
#include "FrameDriver.h"
#include "Screenshots.h"
#include "Frontend/Window.h"
#include "Wordloom/Scenes/AsteroidTyping/AsteroidGameManager.h"
#include "Wordloom/Scenes/AsteroidTyping/AsteroidSpawner.h"
#include "Wordloom/Scenes/AsteroidTyping/ResultsPanel.h"
#include "Wordloom/Scripts/Util/TypingContext.h"

namespace {

namespace AT = Wordloom::AsteroidTyping;

using TestSupport::HaveDisplay;
using TestSupport::ShotDir;

// How many distinct colours a coarse grid of the picture holds: a blank or one-colour frame has one or two.
int Colours(const std::filesystem::path& file) {
    SDL_Surface* s = TestSupport::LoadArgb(file);
    if (!s) return 0;
    std::vector<std::uint32_t> seen;
    for (int y = 0; y < s->h; y += 8)
        for (int x = 0; x < s->w; x += 8) {
            const std::uint32_t p = TestSupport::PixelAt(*s, x, y);
            if (std::find(seen.begin(), seen.end(), p) == seen.end()) seen.push_back(p);
        }
    SDL_FreeSurface(s);
    return static_cast<int>(seen.size());
}

TEST(Screens, AsteroidSampleDrawsThePlayAndTheResults) {
    if (!HaveDisplay()) GTEST_SKIP() << "no display (the screenshots test runs this under xvfb-run)";
    TestSupport::FrameDriver driver{5};
    Wordloom::ScopedTypingContext typing{driver.scene.get()};
    Engine::MemoryPreferenceStore prefs;
    App::AssembleAsteroidSample(*driver.scene, TB_ASSETS_DIR, 5, &prefs);

    std::string error;
    auto window = TestSupport::OpenOffscreenWindow(error);
    ASSERT_NE(window, nullptr) << error;
    window->Attach(*driver.scene);

    driver.StepSeconds(9);  // three rocks on their way
    window->Present();
    const auto play = ShotDir() / "asteroid_play_1280x720.png";
    ASSERT_TRUE(window->SaveScreenshot(play, error)) << error;
    EXPECT_GT(Colours(play), 8) << play;

    driver.scene->FindFirst<AT::AsteroidSpawner>()->_asteroidVelocity = 6;
    for (int i = 0; i < 1200 && !driver.scene->FindFirst<AT::ResultsPanel>(); ++i) driver.Step();
    driver.Step();
    window->Present();
    const auto results = ShotDir() / "asteroid_results_1280x720.png";
    ASSERT_TRUE(window->SaveScreenshot(results, error)) << error;
    EXPECT_GT(Colours(results), 8) << results;
    window->Detach();
}

}  // namespace
