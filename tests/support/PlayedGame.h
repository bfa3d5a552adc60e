#pragma once
// The shipped game as the harness plays it: the rounds in a chosen order of the authored modes, the player's
// stored race speeds as given, every round's end recorded, and what a whole-game check asks of a frame (which
// mode is playing, which runners are out).

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "App/Autoplay.h"
#include "App/GameApp.h"
#include "App/StorageAssembly.h"
#include "Engine/GameObject.h"
#include "Engine/Storage/PreferenceStore.h"
#include "GameFixture.h"
#include "Scripts/Controllers/PlayerConrollers/PlayerModelController.h"
#include "Scripts/Managers/GameManager.h"
#include "Scripts/Managers/LevelManagers/KeyDashLevelManager.h"
#include "Scripts/Managers/LevelManagers/TowerTypeLevelManager.h"
#include "Scripts/Managers/LevelManagers/TypeAndThrowLevelManager.h"
#include "Scripts/Managers/LevelManagers/TypeWithObstaclesLevelManager.h"

namespace AppTest {

namespace PlayedGameNames {
namespace Enum = Assets::Scripts::Enum;
namespace Managers = Assets::Scripts::Managers;
namespace Controllers = Assets::Scripts::Controllers;
using Enum::LevelManagerEnum;
}  // namespace PlayedGameNames
using namespace PlayedGameNames;

// The name every object of a mode's scene starts with.
inline std::string PrefixOf(LevelManagerEnum mode) {
    switch (mode) {
        case LevelManagerEnum::KeyDash: return "KeyDash";
        case LevelManagerEnum::RunWithObstacles: return "ObstacleRun";
        case LevelManagerEnum::TypeAndThrow: return "TypeAndThrow";
        case LevelManagerEnum::TowerType: return "TowerType";
        default: return "?";
    }
}

// The game with its rounds in `order` (indices of the authored modes) and the player's stored race speeds.
struct PlayedGame {
    explicit PlayedGame(const std::vector<int>& order, float storedSpeed = 1.0f) {
        auto prefs = std::make_unique<Engine::MemoryPreferenceStore>();
        prefs->SetFloat("MechanicsAverageSpeed_KeyDash", storedSpeed);
        prefs->SetFloat("MechanicsAverageSpeed_RunWithObstacles", storedSpeed);
        f.services.prefs = std::move(prefs);
        auto flow = std::make_unique<App::GameFlowContent>(App::LoadGameFlowContent(f.services.assetsDir));
        const auto authored = flow->modes;
        flow->modes.clear();
        for (int i : order) flow->modes.push_back(authored[static_cast<std::size_t>(i)]);
        flow->useCohort = false;
        f.services.gameFlow = std::move(flow);
        objects = App::AssembleGame(f.scene(), f.services);
        for (auto* mode : f.scene().FindAll<Managers::BaseMechanicManager>(true)) {
            const LevelManagerEnum type = mode->LevelManagerType();
            if (PrefixOf(type) == "?") continue;
            modes.push_back(mode);
            ends.push_back(mode->EndGameAction.Connect([this, type](bool won) { results.push_back({type, won}); }));
        }
        f.scene().Boot();
        f.driver.Step();
    }
    ~PlayedGame() {
        if (objects.gameManager) App::QuitGame(f.scene(), f.services);
        if (out) std::fclose(out);
    }

    // The mode whose round is being played (set up and not yet closed), or Default between rounds.
    [[nodiscard]] LevelManagerEnum Playing() const {
        for (auto* mode : modes) {
            if (auto* m = dynamic_cast<Managers::KeyDashLevelManager*>(mode); m && m->IsGamePlaying()) return mode->LevelManagerType();
            if (auto* m = dynamic_cast<Managers::TypeWithObstaclesLevelManager*>(mode); m && m->IsGamePlaying()) return mode->LevelManagerType();
            if (auto* m = dynamic_cast<Managers::TypeAndThrowLevelManager*>(mode); m && m->IsGamePlaying()) return mode->LevelManagerType();
            if (auto* m = dynamic_cast<Managers::TowerTypeLevelManager*>(mode); m && m->IsGamePlaying()) return mode->LevelManagerType();
        }
        return LevelManagerEnum::Default;
    }

    // Every runner of a mode's scene that is active, by name.
    [[nodiscard]] std::vector<std::string> ActiveRunners() {
        std::vector<std::string> names;
        for (auto* runner : f.scene().FindAll<Controllers::PlayerModelController>(true)) {
            const std::string& name = runner->gameObject().name;
            if (!runner->gameObject().activeInHierarchy()) continue;
            for (LevelManagerEnum m : {LevelManagerEnum::KeyDash, LevelManagerEnum::RunWithObstacles, LevelManagerEnum::TypeAndThrow,
                                       LevelManagerEnum::TowerType})
                if (name.starts_with(PrefixOf(m))) names.push_back(name);
        }
        return names;
    }

    // The harness plays, `each` after every frame, until `rounds` rounds are decided or the time is up.
    template <class Each>
    void Play(float charactersPerSecond, std::size_t rounds, Each each, int maxFrames = 60 * 600) {
        PlayUntil(charactersPerSecond, [&] { return results.size() >= rounds; }, each, maxFrames);
    }
    // The same until `done` says so; false when the time ran out first.
    template <class Done, class Each>
    bool PlayUntil(float charactersPerSecond, Done done, Each each, int maxFrames) {
        if (!out) out = std::tmpfile();
        App::Autoplayer player(f.scene(), *objects.gameManager, f.driver.input, charactersPerSecond, 0.0f, 7, out);
        for (int frame = 0; frame < maxFrames; ++frame) {
            if (done()) return true;
            player.BeforeFrame(TestSupport::FrameDriver::kStep);
            f.driver.Step();
            player.AfterFrame();
            each();
        }
        return done();
    }

    struct Result {
        LevelManagerEnum mode;
        bool won;
        bool operator==(const Result&) const = default;
    };

    AppTest::GameFixture f;
    App::GameFlowObjects objects;
    std::vector<Managers::BaseMechanicManager*> modes;
    std::vector<Engine::Subscription> ends;
    std::vector<Result> results;
    std::FILE* out = nullptr;
};

}  // namespace AppTest
