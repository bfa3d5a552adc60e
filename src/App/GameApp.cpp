#include "App/GameApp.h"

#include <cstdio>
#include <string>

#include "Engine/Scene.h"
#include "Engine/UI/Label.h"
#include "Scripts/Controllers/UIControllers/BaseUIPanelController.h"
#include "Scripts/Controllers/UIControllers/UIController.h"
#include "Scripts/Managers/ExtraStates.h"
#include "Engine/Time.h"
#include "App/EconomyAssembly.h"
#include "App/PanelsAssembly.h"
#include "App/PlatformAssembly.h"
#include "App/ServicesAssembly.h"
#include "App/StorageAssembly.h"
#include "App/TypingAssembly.h"
#include "Engine/Log.h"
#ifdef TB_HAVE_FRONTEND
#include "Frontend/SdlAudioOutput.h"
#include "Frontend/Window.h"
#endif

namespace App {

GameFlowObjects AssembleGame(Engine::Scene& scene, GameServices& services, const ModeAssembler& modes) {
    // One call per screen or mode, each in its own file under src/App/. Services first, then the scene.
    AssembleStorage(services);
    AssemblePlatform(scene, services);
    const EconomyObjects economy = AssembleEconomy(scene, services);
    AssembleTyping(scene);
    const ServicesObjects serviceObjects = AssembleServices(scene, services, economy);
    const PanelsObjects panels = AssemblePanels(scene, services, economy, serviceObjects);
    return AssembleGameFlow(scene, services, economy, serviceObjects, panels, modes);
}

namespace {

constexpr float kFixedStep = 1.0f / 60.0f;

std::filesystem::path AssetsDir(const Options& options) {
    return options.assetsDir.empty() ? std::filesystem::path(TB_ASSETS_DIR) : std::filesystem::path(options.assetsDir);
}

int RunHeadless(const Options& options) {
    GameServices services;
    services.assetsDir = AssetsDir(options);
    services.headless = true;

    Engine::FakeClock clock;
    Engine::SceneOptions sceneOptions;
    sceneOptions.clock = &clock;
    Engine::Scene scene(sceneOptions);
    const GameFlowObjects flow = AssembleGame(scene, services);
    if (!flow.unplayableModes.empty()) {
        std::string names;
        for (auto mode : flow.unplayableModes) names += (names.empty() ? "" : ", ") + std::string(Assets::Scripts::Enum::NameOf(mode));
        // Not an error of the data: the typing modes of this build are missing, so the menu works but no battle starts.
        std::printf("typebattle: no typing mode is built for %s (GameFlow.json); battles cannot start\n", names.c_str());
    }
    scene.Boot();
    for (int i = 0; i < options.frames; ++i) {
        if (services.application && services.application->QuitRequested()) break;
        clock.Advance(kFixedStep);
        scene.Step(kFixedStep);
    }
    // Where the run ended, so that a headless run shows the screen it reached with the player's record.
    std::string screen = "none";
    if (auto* ui = scene.FindFirst<Assets::Scripts::Controllers::UIController>(true); ui && ui->CurrentMainPanel())
        screen = std::string(Assets::Scripts::Enum::NameOf(ui->CurrentMainPanel()->PanelType()));
    const std::string caption = flow.mainMenu && flow.mainMenu->_battleText ? flow.mainMenu->_battleText->text() : std::string();
    QuitGame(scene, services);
    std::printf("typebattle: ran %d frames headless; screen %s, \"%s\"\n", options.frames, screen.c_str(), caption.c_str());
    return 0;
}

#ifdef TB_HAVE_FRONTEND
// The screenshot mode: the headless game (fake platform services, fixed time step) drawn off-screen.
int RunScreenshot(const Options& options) {
    GameServices services;
    services.assetsDir = AssetsDir(options);
    services.headless = true;

    Frontend::WindowOptions windowOptions;
    windowOptions.width = options.width;
    windowOptions.height = options.height;
    windowOptions.offscreen = true;
    windowOptions.assetsDir = services.assetsDir;
    std::string error;
    auto window = Frontend::Window::Open(windowOptions, error);
    if (!window) {
        std::fprintf(stderr, "typebattle: %s\n", error.c_str());
        return 1;
    }
    Engine::FakeClock clock;
    Engine::SceneOptions sceneOptions;
    sceneOptions.clock = &clock;
    Engine::Scene scene(sceneOptions);
    AssembleGame(scene, services);
    window->Attach(scene);
    scene.Boot();
    for (int i = 0; i < options.frames; ++i) {
        if (services.application->QuitRequested()) break;
        window->PumpEvents();
        clock.Advance(kFixedStep);
        scene.Step(kFixedStep);
        window->Present();
    }
    const bool saved = window->SaveScreenshot(options.screenshot, error);
    window->Detach();
    QuitGame(scene, services);
    if (!saved) {
        std::fprintf(stderr, "typebattle: %s\n", error.c_str());
        return 1;
    }
    std::printf("typebattle: wrote %s after %d frames\n", options.screenshot.c_str(), options.frames);
    return 0;
}

int RunWindow(const Options& options) {
    GameServices services;
    services.assetsDir = AssetsDir(options);

    Frontend::WindowOptions windowOptions;
    windowOptions.width = options.width;
    windowOptions.height = options.height;
    windowOptions.fullscreen = options.fullscreen;
    windowOptions.assetsDir = services.assetsDir;
    std::string error;
    auto window = Frontend::Window::Open(windowOptions, error);
    if (!window) {
        std::fprintf(stderr, "typebattle: %s (try --headless)\n", error.c_str());
        return 1;
    }
    Engine::Scene scene;  // the real clock
    AssembleGame(scene, services);
    // Sound goes to the device when there is one; without one the game runs silent.
    if (auto device = Frontend::SdlAudioOutput::Open(error)) {
        services.audioMixer->SetOutput(device.get());
        services.audioOutput = std::move(device);
    } else {
        std::fprintf(stderr, "typebattle: no sound device (%s); the game runs silent\n", error.c_str());
    }
    Engine::IApplication& app = *services.application;
    // The pacing the game runs at until something in it asks for another.
    app.SetTargetFrameRate(60);
    app.SetVSyncCount(0);
    window->Attach(scene);
    scene.Boot();
    while (!app.QuitRequested()) {
        // Closing the window is the application's own quit: the loop ends and the game saves below.
        if (!window->PumpEvents()) {
            app.Quit();
            break;
        }
        window->SetVSync(app.VSyncCount());
        scene.Step(window->pacer().BeginFrame());
        window->Present();
        window->pacer().SleepUntilNextFrame(app.VSyncCount() > 0 ? 0 : app.TargetFrameRate());
    }
    window->Detach();
    QuitGame(scene, services);
    return 0;
}
#endif

}  // namespace

int RunGame(const Options& options) {
    if (options.headless) return RunHeadless(options);
#ifdef TB_HAVE_FRONTEND
    if (!options.screenshot.empty()) return RunScreenshot(options);
    return RunWindow(options);
#else
    std::fputs("typebattle: this build has no window (SDL2 was not found); run with --headless.\n", stderr);
    return 1;
#endif
}

}  // namespace App
