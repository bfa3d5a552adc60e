#include "App/GameApp.h"

#include <cstdio>
#include <memory>
#include <string>

#include "Engine/Scene.h"
#include "Engine/UI/Label.h"
#include "Scripts/Controllers/UIControllers/BaseUIPanelController.h"
#include "Scripts/Controllers/UIControllers/UIController.h"
#include "Scripts/Managers/ExtraStates.h"
#include "Engine/Time.h"
#include "App/Autoplay.h"
#include "App/EconomyAssembly.h"
#include "App/PanelsAssembly.h"
#include "App/PlatformAssembly.h"
#include "App/ServicesAssembly.h"
#include "App/StageAssembly.h"
#include "App/StorageAssembly.h"
#include "App/TypingAssembly.h"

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
    GameFlowObjects flow = AssembleGameFlow(scene, services, economy, serviceObjects, panels, modes);
    WireStage(stage, flow);
    return flow;
}

int RunGame(const Options& options) {
    if (!options.headless) {
        std::fputs("typebattle: the game window is not built yet; run with --headless to step the game scene.\n",
                   stderr);
        return 1;
    }
    GameServices services;
    services.assetsDir = options.assetsDir.empty() ? std::filesystem::path(TB_ASSETS_DIR) : std::filesystem::path(options.assetsDir);
    services.headless = true;

    Engine::FakeClock clock;
    Engine::ScriptedInputSource autoplayInput;
    Engine::SceneOptions sceneOptions;
    sceneOptions.clock = &clock;
    if (options.autoplay > 0) sceneOptions.input = &autoplayInput;
    Engine::Scene scene(sceneOptions);
    const GameFlowObjects flow = AssembleGame(scene, services);
    if (!flow.unplayableModes.empty()) {
        std::string names;
        for (auto mode : flow.unplayableModes) names += (names.empty() ? "" : ", ") + std::string(Assets::Scripts::Enum::NameOf(mode));
        // Not an error of the data: the typing modes of this build are missing, so the menu works but no battle starts.
        std::printf("typebattle: no typing mode is built for %s (GameFlow.json); battles cannot start\n", names.c_str());
    }
    std::unique_ptr<Autoplayer> autoplayer;
    if (options.autoplay > 0 && flow.gameManager)
        autoplayer = std::make_unique<Autoplayer>(scene, *flow.gameManager, autoplayInput, options.autoplay);
    scene.Boot();
    constexpr float kStep = 1.0f / 60.0f;
    for (int i = 0; i < options.frames; ++i) {
        if (services.application && services.application->QuitRequested()) break;
        if (autoplayer) autoplayer->BeforeFrame(kStep);
        clock.Advance(kStep);
        scene.Step(kStep);
        if (autoplayer) autoplayer->AfterFrame();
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

}  // namespace App
