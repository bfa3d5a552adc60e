// The asteroid sample drawn as a player sees it: the rocks with their words, the ship and the score, then the
// results card once a rock has hit. Needs a display: the "screenshots" test runs the Screens cases under
// xvfb-run; without one the case is skipped.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>
#include <vector>
#include <filesystem>

#include "App/Samples/SampleAsteroidAssembly.h"
#include "Engine/GameObject.h"
#include "Engine/Storage/PreferenceStore.h"
#include "FrameDriver.h"
#include "Frontend/Window.h"
#include "Wordloom/Scenes/AsteroidTyping/AsteroidGameManager.h"
#include "Wordloom/Scenes/AsteroidTyping/AsteroidSpawner.h"
#include "Wordloom/Scenes/AsteroidTyping/ResultsPanel.h"
#include "Wordloom/Scripts/Util/TypingContext.h"

namespace {

namespace AT = Wordloom::AsteroidTyping;

// As in ScreensTest: the X and GL libraries SDL opens stay loaded, so the leak checker's suppressions
// recognise what they keep.
bool HaveDisplay() {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) return false;
    for (const char* lib : {"libX11.so.6", "libXext.so.6", "libXcursor.so.1", "libXi.so.6", "libXrandr.so.2",
                            "libXss.so.1", "libXfixes.so.3", "libxkbcommon.so.0", "libGL.so.1", "libGLX.so.0",
                            "libGLX_mesa.so.0", "libGLdispatch.so.0", "libEGL.so.1", "libEGL_mesa.so.0"})
        dlopen(lib, RTLD_LAZY | RTLD_NODELETE);
    return true;
}

std::filesystem::path ShotDir() {
    const char* dir = std::getenv("TB_SCREENSHOT_DIR");
    std::filesystem::path p = dir && *dir ? dir : (std::filesystem::temp_directory_path() / "typebattle-screens");
    std::filesystem::create_directories(p);
    return p;
}

// How many distinct colours a coarse grid of the picture holds: a blank or one-colour frame has one or two.
int Colours(const std::filesystem::path& file) {
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) return 0;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    std::vector<Uint32> seen;
    for (int y = 0; y < s->h; y += 8)
        for (int x = 0; x < s->w; x += 8) {
            const Uint32 p = static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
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

    Frontend::WindowOptions options;
    options.offscreen = true;
    options.assetsDir = TB_ASSETS_DIR;
    std::string error;
    auto window = Frontend::Window::Open(options, error);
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
