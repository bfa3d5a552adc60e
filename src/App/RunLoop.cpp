#include "App/RunLoop.h"

#include <cstdio>
#include <memory>
#include <string>

#include "App/AssetsLocation.h"
#include "Engine/Log.h"
#include "Engine/Platform/Application.h"
#include "Engine/Platform/QuitSignals.h"
#include "Engine/Scene.h"
#include "Engine/Time.h"
#ifdef TB_HAVE_FRONTEND
#include "Frontend/SdlAudioOutput.h"
#include "Frontend/Window.h"
#endif

namespace App {

namespace {

constexpr float kFixedStep = 1.0f / 60.0f;

int RunHeadless(const Options& options, RunnableScene& program) {
    // Before anything is assembled: a signal during start-up waits for the first frame rather than killing the
    // game half-way.
    Engine::QuitSignals quitSignals;
    Engine::FakeClock clock;
    Engine::ScriptedInputSource autoplayInput;
    Engine::SceneOptions sceneOptions;
    sceneOptions.clock = &clock;
    sceneOptions.randomSeed = program.RandomSeed();
    Engine::Scene scene(sceneOptions);
    program.Assemble(scene, true);
    if (options.autoplay > 0) program.StartAutoplay(scene, autoplayInput, options.autoplay);
    scene.Boot();
    // Said once the game can take a quit signal, so a harness knows when it may send one.
    std::printf("typebattle: running headless\n");
    std::fflush(stdout);
    int frames = 0;
    int signal = 0;
    for (; frames < options.frames; ++frames) {
        if (Engine::IApplication* app = program.Application(); app && app->QuitRequested()) break;
        if ((signal = quitSignals.Poll()) != 0) break;
        program.BeforeFrame(kFixedStep);
        clock.Advance(kFixedStep);
        scene.Step(kFixedStep);
        program.AfterFrame();
    }
    // Where the run ended, read before the quit changes it.
    const std::string summary = program.Summary(scene);
    // A quit signal ends the game the way the application's quit does: the record and the preferences saved.
    program.Finish(scene);
    if (signal != 0) {
        std::printf("typebattle: quit on signal %d after %d frames\n", signal, frames);
        return 128 + signal;  // the shell's status for a program ended by that signal
    }
    std::printf("typebattle: ran %d frames headless; %s\n", frames, summary.c_str());
    return 0;
}

#ifdef TB_HAVE_FRONTEND
// The screenshot mode: the headless scene (fake platform services, fixed time step) drawn off-screen.
int RunScreenshot(const Options& options, RunnableScene& program) {
    Engine::QuitSignals quitSignals;
    Frontend::WindowOptions windowOptions;
    windowOptions.width = options.width;
    windowOptions.height = options.height;
    windowOptions.offscreen = true;
    windowOptions.assetsDir = AssetsDir(options);
    std::string error;
    auto window = Frontend::Window::Open(windowOptions, error);
    if (!window) {
        std::fprintf(stderr, "typebattle: %s\n", error.c_str());
        return 1;
    }
    Engine::FakeClock clock;
    Engine::SceneOptions sceneOptions;
    sceneOptions.clock = &clock;
    sceneOptions.randomSeed = program.RandomSeed();
    Engine::Scene scene(sceneOptions);
    program.Assemble(scene, true);
    window->Attach(scene);
    // With --autoplay the harness plays instead of the (hidden) window's input, as in the headless run.
    Engine::ScriptedInputSource autoplayInput;
    if (options.autoplay > 0) program.StartAutoplay(scene, autoplayInput, options.autoplay);
    scene.Boot();
    for (int i = 0; i < options.frames; ++i) {
        if (Engine::IApplication* app = program.Application(); app && app->QuitRequested()) break;
        if (const int signal = quitSignals.Poll(); signal != 0) {
            window->Detach();
            program.Finish(scene);
            return 128 + signal;
        }
        window->PumpEvents();
        program.BeforeFrame(kFixedStep);
        clock.Advance(kFixedStep);
        scene.Step(kFixedStep);
        program.AfterFrame();
        window->Present();
    }
    const bool saved = window->SaveScreenshot(options.screenshot, error);
    window->Detach();
    program.Finish(scene);
    if (!saved) {
        std::fprintf(stderr, "typebattle: %s\n", error.c_str());
        return 1;
    }
    std::printf("typebattle: wrote %s after %d frames\n", options.screenshot.c_str(), options.frames);
    return 0;
}

int RunWindow(const Options& options, RunnableScene& program) {
    Engine::QuitSignals quitSignals;
    Frontend::WindowOptions windowOptions;
    windowOptions.width = options.width;
    windowOptions.height = options.height;
    windowOptions.fullscreen = options.fullscreen;
    windowOptions.assetsDir = AssetsDir(options);
    std::string error;
    auto window = Frontend::Window::Open(windowOptions, error);
    if (!window) {
        std::fprintf(stderr, "typebattle: %s (try --headless)\n", error.c_str());
        return 1;
    }
    Engine::SceneOptions sceneOptions;  // the real clock
    sceneOptions.randomSeed = program.RandomSeed();
    Engine::Scene scene(sceneOptions);
    program.Assemble(scene, false);
    // Sound goes to the device when there is one; without one the game runs silent.
    if (auto device = Frontend::SdlAudioOutput::Open(error)) {
        program.UseAudioDevice(std::move(device));
    } else {
        std::fprintf(stderr, "typebattle: no sound device (%s); the game runs silent\n", error.c_str());
    }
    Engine::IApplication* app = program.Application();
    if (!app) throw Engine::FatalError("the scene has no application services to run in a window");
    // The pacing the game runs at until something in it asks for another.
    app->SetTargetFrameRate(60);
    app->SetVSyncCount(0);
    window->Attach(scene);
    scene.Boot();
    int signal = 0;
    while (!app->QuitRequested()) {
        // Closing the window, or a quit signal, is the application's own quit: the loop ends and the game
        // saves below.
        if (!window->PumpEvents() || (signal = quitSignals.Poll()) != 0) {
            app->Quit();
            break;
        }
        window->SetVSync(app->VSyncCount());
        scene.Step(window->pacer().BeginFrame());
        window->Present();
        // A still screen sleeps until an event or a tenth of a second: nothing drawn, no busy wait.
        window->WaitForNextFrame(app->VSyncCount() > 0 ? 0 : app->TargetFrameRate());
    }
    window->Detach();
    program.Finish(scene);
    return signal != 0 ? 128 + signal : 0;
}
#endif

}  // namespace

std::filesystem::path AssetsDir(const Options& options) {
    return options.assetsDir.empty() ? FindAssetsDir(CurrentExecutable(), TB_ASSETS_DIR)
                                     : std::filesystem::path(options.assetsDir);
}

std::uint64_t RunnableScene::RandomSeed() const { return Engine::SceneOptions{}.randomSeed; }

int RunScene(const Options& options, RunnableScene& program) {
    if (options.headless) return RunHeadless(options, program);
#ifdef TB_HAVE_FRONTEND
    if (!options.screenshot.empty()) return RunScreenshot(options, program);
    return RunWindow(options, program);
#else
    std::fputs("typebattle: this build has no window (SDL2 was not found); run with --headless.\n", stderr);
    return 1;
#endif
}

}  // namespace App
