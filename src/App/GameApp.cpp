#include "App/GameApp.h"

#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "Engine/Log.h"
#include "Engine/Platform/QuitSignals.h"
#include "Engine/Scene.h"
#include "Engine/UI/Label.h"
#include "Scripts/Controllers/UIControllers/BaseUIPanelController.h"
#include "Scripts/Controllers/UIControllers/UIController.h"
#include "Scripts/Controllers/UIControllers/LeaderboardUIController.h"
#include "Scripts/Controllers/UIControllers/Results/ResultViewUI.h"
#include "Scripts/Managers/ExtraStates.h"
#include "Engine/Time.h"
#include "App/AssetsLocation.h"
#include "App/Autoplay.h"
#include "App/DisplayAssembly.h"
#include "App/EconomyAssembly.h"
#include "App/LeaderboardAssembly.h"
#include "App/PanelsAssembly.h"
#include "App/PlatformAssembly.h"
#include "App/RewardsAssembly.h"
#include "App/ServicesAssembly.h"
#include "App/SidePanelsAssembly.h"
#include "App/StageAssembly.h"
#include "App/StorageAssembly.h"
#include "App/TypingAssembly.h"
#include "App/TypingUiAssembly.h"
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
    const StageObjects stage = AssembleStage(scene, services, economy);
    // The modes find the painted keyboard, the tap input and the typing strip in GameFlowObjects::typingUi.
    const TypingUiObjects typingUi = AssembleTypingUi(scene, services, serviceObjects);
    GameFlowObjects flow = AssembleGameFlow(scene, services, economy, serviceObjects, panels, modes, typingUi);
    WireStage(stage, flow);
    const LeaderboardObjects leaderboard = AssembleLeaderboard(scene, services, economy, panels, flow, serviceObjects.captions);
    const DisplayObjects display = AssembleDisplay(scene, services, economy, serviceObjects, panels, flow);
    // The results screen asks the leaderboard panel for the place a record would take.
    if (display.resultView) display.resultView->_leaderboard = leaderboard.panel;
    AssembleRewards(scene, services, economy, serviceObjects, panels, flow);
    AssembleSidePanels(scene, services, economy, serviceObjects, panels, flow);
    return flow;
}

int RunGuarded(const std::function<int()>& body) {
    try {
        return body();
    } catch (const Engine::FatalError& e) {
        std::fprintf(stderr, "typebattle: %s\n", e.what());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "typebattle: stopped by an unexpected error: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "typebattle: stopped by an unexpected error of unknown type\n");
    }
    return 1;
}

namespace {

constexpr float kFixedStep = 1.0f / 60.0f;

std::filesystem::path AssetsDir(const Options& options) {
    return options.assetsDir.empty() ? FindAssetsDir(CurrentExecutable(), TB_ASSETS_DIR)
                                     : std::filesystem::path(options.assetsDir);
}

void ReportUnplayableModes(const GameFlowObjects& flow) {
    if (flow.unplayableModes.empty()) return;
    std::string names;
    for (auto mode : flow.unplayableModes) names += (names.empty() ? "" : ", ") + std::string(Assets::Scripts::Enum::NameOf(mode));
    // Not an error of the data: the typing modes of this build are missing, so the menu works but no battle starts.
    std::printf("typebattle: no typing mode is built for %s (GameFlow.json); battles cannot start\n", names.c_str());
}

int RunHeadless(const Options& options) {
    // Before anything is assembled: a signal during start-up waits for the first frame rather than killing the
    // game half-way.
    Engine::QuitSignals quitSignals;
    GameServices services;
    services.assetsDir = AssetsDir(options);
    services.headless = true;

    Engine::FakeClock clock;
    Engine::ScriptedInputSource autoplayInput;
    Engine::SceneOptions sceneOptions;
    sceneOptions.clock = &clock;
    if (options.autoplay > 0) sceneOptions.input = &autoplayInput;
    Engine::Scene scene(sceneOptions);
    const GameFlowObjects flow = AssembleGame(scene, services);
    ReportUnplayableModes(flow);
    std::unique_ptr<Autoplayer> autoplayer;
    if (options.autoplay > 0 && flow.gameManager)
        autoplayer = std::make_unique<Autoplayer>(scene, *flow.gameManager, autoplayInput, options.autoplay);
    scene.Boot();
    // Said once the game can take a quit signal, so a harness knows when it may send one.
    std::printf("typebattle: running headless\n");
    std::fflush(stdout);
    int frames = 0;
    int signal = 0;
    for (; frames < options.frames; ++frames) {
        if (services.application && services.application->QuitRequested()) break;
        if ((signal = quitSignals.Poll()) != 0) break;
        if (autoplayer) autoplayer->BeforeFrame(kFixedStep);
        clock.Advance(kFixedStep);
        scene.Step(kFixedStep);
        if (autoplayer) autoplayer->AfterFrame();
    }
    // Where the run ended, so that a headless run shows the screen it reached with the player's record.
    std::string screen = "none";
    if (auto* ui = scene.FindFirst<Assets::Scripts::Controllers::UIController>(true); ui && ui->CurrentMainPanel())
        screen = std::string(Assets::Scripts::Enum::NameOf(ui->CurrentMainPanel()->PanelType()));
    const std::string caption = flow.mainMenu && flow.mainMenu->_battleText ? flow.mainMenu->_battleText->text() : std::string();
    // A quit signal ends the game the way the application's quit does: the record and the preferences saved.
    QuitGame(scene, services);
    if (signal != 0) {
        std::printf("typebattle: quit on signal %d after %d frames\n", signal, frames);
        return 128 + signal;  // the shell's status for a program ended by that signal
    }
    std::printf("typebattle: ran %d frames headless; screen %s, \"%s\"\n", frames, screen.c_str(), caption.c_str());
    return 0;
}

#ifdef TB_HAVE_FRONTEND
// The screenshot mode: the headless game (fake platform services, fixed time step) drawn off-screen.
int RunScreenshot(const Options& options) {
    Engine::QuitSignals quitSignals;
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
    const GameFlowObjects flow = AssembleGame(scene, services);
    ReportUnplayableModes(flow);
    window->Attach(scene);
    // With --autoplay the harness plays instead of the (hidden) window's input, as in the headless run.
    Engine::ScriptedInputSource autoplayInput;
    std::unique_ptr<Autoplayer> autoplayer;
    if (options.autoplay > 0 && flow.gameManager) {
        scene.input().SetSource(&autoplayInput);
        autoplayer = std::make_unique<Autoplayer>(scene, *flow.gameManager, autoplayInput, options.autoplay);
    }
    scene.Boot();
    for (int i = 0; i < options.frames; ++i) {
        if (services.application->QuitRequested()) break;
        if (const int signal = quitSignals.Poll(); signal != 0) {
            window->Detach();
            QuitGame(scene, services);
            return 128 + signal;
        }
        window->PumpEvents();
        if (autoplayer) autoplayer->BeforeFrame(kFixedStep);
        clock.Advance(kFixedStep);
        scene.Step(kFixedStep);
        if (autoplayer) autoplayer->AfterFrame();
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
    Engine::QuitSignals quitSignals;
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
    ReportUnplayableModes(AssembleGame(scene, services));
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
    int signal = 0;
    while (!app.QuitRequested()) {
        // Closing the window, or a quit signal, is the application's own quit: the loop ends and the game
        // saves below.
        if (!window->PumpEvents() || (signal = quitSignals.Poll()) != 0) {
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
    return signal != 0 ? 128 + signal : 0;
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
