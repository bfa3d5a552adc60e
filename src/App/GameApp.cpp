#include "App/GameApp.h"

#include <cstdio>
#include <exception>
#include <string>

#include "Engine/Log.h"
#include "Engine/Platform/QuitSignals.h"
#include "Engine/Scene.h"
#include "Engine/UI/Label.h"
#include "Scripts/Controllers/UIControllers/BaseUIPanelController.h"
#include "Scripts/Controllers/UIControllers/UIController.h"
#include "Scripts/Managers/ExtraStates.h"
#include "Engine/Time.h"
#include "App/AssetsLocation.h"
#include "App/EconomyAssembly.h"
#include "App/LeaderboardAssembly.h"
#include "App/PanelsAssembly.h"
#include "App/PlatformAssembly.h"
#include "App/ServicesAssembly.h"
#include "App/StorageAssembly.h"
#include "App/TypingAssembly.h"
#include "App/TypingUiAssembly.h"

namespace App {

GameFlowObjects AssembleGame(Engine::Scene& scene, GameServices& services, const ModeAssembler& modes) {
    // One call per screen or mode, each in its own file under src/App/. Services first, then the scene.
    AssembleStorage(services);
    AssemblePlatform(scene, services);
    const EconomyObjects economy = AssembleEconomy(scene, services);
    AssembleTyping(scene);
    const ServicesObjects serviceObjects = AssembleServices(scene, services, economy);
    const PanelsObjects panels = AssemblePanels(scene, services, economy, serviceObjects);
    // The modes find the painted keyboard, the tap input and the typing strip in GameFlowObjects::typingUi.
    const TypingUiObjects typingUi = AssembleTypingUi(scene, services, serviceObjects);
    const GameFlowObjects flow = AssembleGameFlow(scene, services, economy, serviceObjects, panels, modes, typingUi);
    AssembleLeaderboard(scene, services, economy, panels, flow, serviceObjects.captions);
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

int RunGame(const Options& options) {
    if (!options.headless) {
        std::fputs("typebattle: the game window is not built yet; run with --headless to step the game scene.\n",
                   stderr);
        return 1;
    }
    // Before anything is assembled: a signal during start-up waits for the first frame rather than killing the
    // game half-way.
    Engine::QuitSignals quitSignals;
    GameServices services;
    services.assetsDir = options.assetsDir.empty() ? FindAssetsDir(CurrentExecutable(), TB_ASSETS_DIR)
                                                   : std::filesystem::path(options.assetsDir);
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
    // Said once the game can take a quit signal, so a harness knows when it may send one.
    std::printf("typebattle: running headless\n");
    std::fflush(stdout);
    constexpr float kStep = 1.0f / 60.0f;
    int frames = 0;
    int signal = 0;
    for (; frames < options.frames; ++frames) {
        if (services.application && services.application->QuitRequested()) break;
        if ((signal = quitSignals.Poll()) != 0) break;
        clock.Advance(kStep);
        scene.Step(kStep);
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

}  // namespace App
