#include "App/GameApp.h"

#include <cstdio>

#include "Engine/Scene.h"
#include "Engine/Time.h"
#include "App/EconomyAssembly.h"
#include "App/PanelsAssembly.h"
#include "App/PlatformAssembly.h"
#include "App/ServicesAssembly.h"
#include "App/StageAssembly.h"
#include "App/StorageAssembly.h"
#include "App/TypingAssembly.h"

namespace App {

void AssembleGame(Engine::Scene& scene, GameServices& services) {
    // One call per screen or mode, each in its own file under src/App/. Services first, then the scene.
    AssembleStorage(services);
    AssemblePlatform(scene, services);
    const EconomyObjects economy = AssembleEconomy(scene, services);
    AssembleTyping(scene);
    const ServicesObjects serviceObjects = AssembleServices(scene, services, economy);
    AssemblePanels(scene, services, economy, serviceObjects);
    AssembleStage(scene, services, economy);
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
    Engine::SceneOptions sceneOptions;
    sceneOptions.clock = &clock;
    Engine::Scene scene(sceneOptions);
    AssembleGame(scene, services);
    scene.Boot();
    constexpr float kStep = 1.0f / 60.0f;
    for (int i = 0; i < options.frames; ++i) {
        if (services.application && services.application->QuitRequested()) break;
        clock.Advance(kStep);
        scene.Step(kStep);
    }
    QuitGame(scene, services);
    std::printf("typebattle: ran %d frames headless\n", options.frames);
    return 0;
}

}  // namespace App
