// A KeyDash round with three runners (the hero and two rivals) on physics, past its start delay, with a text
// long enough that nobody finishes while the benchmark runs.
//
//   BM_KeyDashFixedStep   one physics step of the round (contacts of runners, walls and the finish trigger)
//   BM_KeyDashFrame       one whole frame: typing dispatch (a character every 6th frame, 10 per second), the
//                         fixed steps, per-frame steps of the runners and rivals, routines, tweens
//   BM_KeyDashFrameRivalsOnly  the same with nobody typing: only the rivals step
//
// "allocs_per_frame" counts operator new and malloc. A frame with a step drops a lane cube, a new object by
// design; every other frame should allocate nothing.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <string>

#include "Engine/GameObject.h"
#include "Engine/Input.h"
#include "Engine/Localization/LocalizationTable.h"
#include "Engine/Log.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Scene.h"
#include "Engine/Time.h"
#include "Scripts/Managers/LevelManagers/KeyDashLevelManager.h"
#include "Scripts/Models/MapModels/KeyDashMapModel.h"
#include "Scripts/Models/PersonRestrictionModel.h"
#include "Wordloom/Scripts/Util/TypingContext.h"
#define TB_COUNT_C_ALLOCATOR
#include "support/CountingAllocator.h"

namespace {

namespace Controllers = Assets::Scripts::Controllers;
namespace Models = Assets::Scripts::Models;
namespace Managers = Assets::Scripts::Managers;
namespace Data = Assets::Scripts::Data;

constexpr float kStep = 1.0f / 60.0f;

// A complete round built in code. The table, library, clock and input are declared before the
// scene because it and its components keep pointers to them; members are destroyed in reverse
// order, so these four outlive it.
struct Round {
    Engine::LocalizationTable table;
    Data::KeyDashPreferencesLibrary library;
    Engine::FakeClock clock;
    Engine::ScriptedInputSource input;
    std::unique_ptr<Engine::Scene> scene;
    std::unique_ptr<Wordloom::ScopedTypingContext> typing;
    std::unique_ptr<Engine::PhysicsWorld> world;
    // mode and text point at components owned by the scene and are valid only as long as it lives.
    Managers::KeyDashLevelManager* mode = nullptr;
    Wordloom::InputSequence* text = nullptr;
    int frame = 0;

    // Builds a runner in the lane at the given z and hands it its own body. Gravity is off, as the
    // round has no floor to stand on, and rotation is frozen so that contacts cannot tip the
    // runner over.
    template <class TRunner>
    TRunner& Runner(const std::string& name, int layer, float z) {
        auto& go = scene->CreateObject(name);
        go.layer = layer;
        go.transform().SetPosition({0, 0, z});
        auto& body = go.AddComponent<Engine::Rigidbody>();
        body.useGravity = false;
        body.freezeRotation = true;
        go.AddComponent<Engine::BoxCollider>().size = {0.5f, 1, 0.5f};
        auto& runner = go.AddComponent<TRunner>();
        runner._playerRigidbody = &body;
        return runner;
    }
    // The wall is kinematic, so contacts do not push it. It is 1.5 deep and the lanes are 2 apart:
    // the wall of lane 0 covers z from -0.75 to 0.75, that of lane 2 from 1.25 to 2.75, and
    // neighbours never touch.
    Models::PersonRestrictionModel& Wall(float z) {
        auto& go = scene->CreateObject("Wall");
        go.transform().SetPosition({1, 0, z});
        go.AddComponent<Engine::Rigidbody>().isKinematic = true;
        go.AddComponent<Engine::BoxCollider>().size = {0.2f, 2, 1.5f};
        return go.AddComponent<Models::PersonRestrictionModel>();
    }
    Models::KeyDashMapModel& Lane(float z) {
        auto& map = scene->CreateObject("Lane").AddComponent<Models::KeyDashMapModel>();
        map._map = &scene->CreateObject("Cubes");
        auto& origin = scene->CreateObject("Origin");
        origin.transform().SetPosition({0, -0.5f, z});
        map._initialSpawnTransform = &origin.transform();
        // The factory makes a bare object without a body or collider.
        map._instanceCubePrefab = Engine::Prefab<Engine::Transform>(
            [](Engine::Scene& s) -> Engine::Transform& { return s.CreateObject("Cube").transform(); });
        return map;
    }
    // Returns a reference to a transform the scene owns, so callers may keep its address.
    Engine::Transform& Point(Engine::Vector3 at) {
        auto& go = scene->CreateObject("Point");
        go.transform().SetPosition(at);
        return go.transform();
    }

    Round() {
        Engine::Log::SetEnabled(false);
        // At 10 characters a second, 50,000 letters last 5,000 seconds of game time, or 300,000
        // frames.
        std::string letters(50000, 'a');
        // Both language columns hold the same text, so the round does not depend on the language
        // chosen.
        table.LoadFromString("Key,Russian,English\nKeyDashMode.Count,1,1\nKeyDashMode.0," + letters + "," + letters + "\n", "bench");
        Data::KeyDashPreferencesBucket row;
        row.SetKey(0);
        // One setup entry for each of the two rivals added below; keep this number and that loop
        // in step.
        row._keyDashEnemySetupDatas.resize(2);
        library.Content().push_back(row);

        Engine::SceneOptions options;
        options.clock = &clock;
        options.input = &input;
        // The scene comes first, since the typing context and the physics world are both built on
        // it.
        scene = std::make_unique<Engine::Scene>(options);
        typing = std::make_unique<Wordloom::ScopedTypingContext>(scene.get());
        world = std::make_unique<Engine::PhysicsWorld>(*scene);

        auto& bridge = scene->CreateObject("Bridge").AddComponent<Managers::InputTextManager>();
        auto& finishGo = scene->CreateObject("Finish");
        auto& trigger = finishGo.AddComponent<Engine::BoxCollider>();
        trigger.isTrigger = true;
        trigger.size = {0.2f, 3, 8};
        // Centred on z = 2 and 8 deep, the trigger spans z from -2 to 6 and so crosses all three
        // lanes, at 0, 2 and 4.
        trigger.center = {0, 1, 2};
        auto& finish = finishGo.AddComponent<Controllers::KeyDashEndLevelController>();
        finish._boxCollider = &trigger;
        finish._placePointTransform = &Point({1.5f, 0, 0});

        auto& env = scene->CreateObject("Environment").AddComponent<Controllers::KeyDashEnvironmentController>();
        env._playerModelController = &Runner<Controllers::PlayerKeyDashModelController>("Hero", 6, 0);
        env._startPosTransform = &Point({0, 0, 0});
        env._restrictionModelStartTransform = &Point({1, 0, 0});
        env._personRestrictionModel = &Wall(0);
        env._keyDashMapModel = &Lane(0);
        text = &scene->CreateObject("Text").AddComponent<Wordloom::InputSequence>();
        // The environment, the mode and Frame all work on this one sequence, so the letters Frame
        // queues are taken from the text being played.
        env._keyDashInputSequence = text;

        auto& rivals = scene->CreateObject("Rivals").AddComponent<Managers::KeyDashEnemeyManager>();
        for (int i = 0; i < 2; ++i) {
            // The hero has lane 0, so the rivals get z = 2 and z = 4. The runner, start points,
            // wall and lane of a rival must share this value.
            const float z = 2.0f * static_cast<float>(i + 1);
            auto& runner = Runner<Controllers::KeyDashEnemyModelController>("Rival", 7, z);
            runner._startPlayerTransformPos = &Point({0, 0, z});
            auto& c = scene->CreateObject("RivalController").AddComponent<Controllers::KeyDashEnemyController>();
            c._enemyModel = &runner;
            c._keyDashEndLevelController = &finish;
            c._restrictionModelStartTransform = &Point({1, 0, z});
            c._personRestrictionModel = &Wall(z);
            c._keyDashMapModel = &Lane(z);
            rivals._enemyControllers.push_back(&c);
        }

        mode = &scene->CreateObject("KeyDash").AddComponent<Managers::KeyDashLevelManager>();
        mode->_inputTextManager = &bridge;
        mode->_environmentController = &env;
        mode->_endController = &finish;
        mode->_preferencesLibrary = &library;
        mode->_inputSequences = {text};
        mode->_keyDashEnemeyManager = &rivals;
        mode->_localizationTable = &table;
        // Every reference above is set before Boot starts the components; the level calls then
        // follow on the booted scene.
        scene->Boot();
        mode->CreateLevel();
        mode->SendGameData(Assets::Scripts::Enum::RoundInfoEnum::IntermediateRound, 1,
                           Assets::Scripts::Enum::LevelManagerEnum::FakeLobby);
        mode->InitLevel();
        mode->StartLevel();
        // 240 frames are 4 seconds of game time. They go through Frame, so 40 characters are
        // queued here, before a benchmark starts counting.
        for (int i = 0; i < 4 * 60; ++i) Frame();  // past the start delay, runners under way
    }
    // The physics world and the typing context were built on the scene, so they go first; the
    // scene follows as a member.
    ~Round() {
        world.reset();
        typing.reset();
    }

    void Frame() {
        // Queued before Step so that the same frame can read it. The counter is raised first, so
        // the first letter comes on frame 6. It is the next letter of the text, hence no typing
        // mistakes; the 'a' only avoids calling front() on an empty text.
        if (++frame % 6 == 0) input.QueueText(std::u16string(1, text->RemainingText().empty() ? u'a' : text->RemainingText().front()));
        clock.Advance(kStep);
        scene->Step(kStep);
    }
};

// Calls the physics world directly: the game clock stands still and no input is queued, so the
// cost is that of the simulation alone.
void BM_KeyDashFixedStep(benchmark::State& state) {
    Round round;
    // Read after the round is built, which keeps the set-up and its 240 frames out of the count.
    const long before = BenchSupport::Allocations();
    for (auto _ : state) round.world->Simulate(kStep);
    // kAvgIterations divides by the number of iterations: 300 allocations in 1,000 steps are shown
    // as 0.3.
    state.counters["allocs_per_step"] =
        benchmark::Counter(static_cast<double>(BenchSupport::Allocations() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_KeyDashFixedStep);

void BM_KeyDashFrame(benchmark::State& state) {
    Round round;
    const long before = BenchSupport::Allocations();
    for (auto _ : state) round.Frame();
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(BenchSupport::Allocations() - before), benchmark::Counter::kAvgIterations);
    // 1 if the round was still running after the last timed frame; 0 means that some of the frames
    // measured may not have been racing.
    state.counters["playing"] = round.mode->IsGamePlaying() ? 1 : 0;
}
BENCHMARK(BM_KeyDashFrame);

// The same frame without typing: only the rivals step, on their timers.
void BM_KeyDashFrameRivalsOnly(benchmark::State& state) {
    // The constructor has already typed for 4 seconds, so the hero is under way when the typing
    // stops.
    Round round;
    const long before = BenchSupport::Allocations();
    for (auto _ : state) {
        // Advances the clock and the scene as Round::Frame does, but without its queued letter.
        round.clock.Advance(kStep);
        round.scene->Step(kStep);
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(BenchSupport::Allocations() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_KeyDashFrameRivalsOnly);

}  // namespace
