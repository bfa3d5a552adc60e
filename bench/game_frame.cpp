// One frame of the assembled game scene, as typebattle builds it headless: in the main menu, and in the lobby.
// Heap allocations during the timed loop are counted and reported per frame.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "App/GameApp.h"
#include "App/StorageAssembly.h"
#include "Engine/Log.h"
#include "Engine/Scene.h"
#include "Engine/Time.h"
#include "Engine/UI/Button.h"
#include "Scripts/Controllers/UIControllers/GameFlowPanels.h"
#include "Wordloom/Scripts/Util/TypingContext.h"
#include "support/CountingAllocator.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;

// The shipped scene on user folders of its own (removed afterwards), booted into the main menu.
struct Game {
    Game() {
        dir = std::filesystem::temp_directory_path() / ("typebattle-bench-" + std::to_string(std::random_device{}()));
        services.assetsDir = TB_ASSETS_DIR;
        services.headless = true;
        services.userDataDir = dir / "data";
        services.userConfigDir = dir / "config";
        Engine::SceneOptions options;
        options.clock = &clock;
        scene = std::make_unique<Engine::Scene>(options);
        App::AssembleGame(*scene, services);
        scene->Boot();
    }
    ~Game() {
        App::QuitGame(*scene, services);
        scene.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    void Frame() {
        clock.Advance(kStep);
        scene->Step(kStep);
    }

    std::filesystem::path dir;
    Wordloom::ScopedTypingContext typing;
    App::GameServices services;
    Engine::FakeClock clock;
    std::unique_ptr<Engine::Scene> scene;
};

void RunFrames(benchmark::State& state, Game& game) {
    for (int i = 0; i < 200; ++i) game.Frame();  // warm the caches and buffers
    const long before = BenchSupport::Allocations();
    for (auto _ : state) game.Frame();
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(BenchSupport::Allocations() - before) / static_cast<double>(state.iterations()));
    state.counters["components"] = static_cast<double>(game.scene->ComponentCount());
}

void BM_GameFrame_MainMenu(benchmark::State& state) {
    Game game;
    RunFrames(state, game);
}
BENCHMARK(BM_GameFrame_MainMenu)->Unit(benchmark::kMicrosecond);

void BM_GameFrame_Lobby(benchmark::State& state) {
    Game game;
    auto* menu = game.scene->FindFirst<Assets::Scripts::Controllers::MainUIPanelController>(true);
    if (!menu || !menu->_prepareGameButton->Click()) {
        state.SkipWithError("the main menu's start button did not open the lobby");
        return;
    }
    RunFrames(state, game);
}
BENCHMARK(BM_GameFrame_Lobby)->Unit(benchmark::kMicrosecond);

}  // namespace
