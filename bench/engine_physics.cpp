// One physics step of a race lane set-up: three runners, a finish trigger across their lanes and 40 static
// boxes (track tiles and lane walls). The runners go round the track, so they keep entering, staying in and
// leaving the trigger. Every step is counted against a counting operator new and a counting malloc (the
// physics library allocates through malloc): "allocs_per_step" must read 0 once the world is running, and a
// benchmark that sees an allocation stops with an error.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>

#include "Engine/GameObject.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Scene.h"
#define TB_COUNT_C_ALLOCATOR
#include "support/CountingAllocator.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr float kTrack = 20.0f;

struct TriggerCounter : Engine::Component {
    long reports = 0;
    void OnTriggerEnter(Engine::Collider&) override { ++reports; }
    void OnTriggerStay(Engine::Collider&) override { ++reports; }
    void OnTriggerExit(Engine::Collider&) override { ++reports; }
};

struct Race {
    Engine::FakeClock clock;
    Engine::Scene scene{[this] {
        Engine::SceneOptions o;
        o.clock = &clock;
        return o;
    }()};
    Engine::PhysicsWorld physics{scene};
    Engine::GameObject* runners[3] = {};
    TriggerCounter* finish = nullptr;

    explicit Race(bool kinematic) {
        for (int i = 0; i < 20; ++i) {  // track tiles
            auto& tile = scene.CreateObject("Tile");
            tile.transform().SetPosition({static_cast<float>(i), -0.25f, 0});
            tile.AddComponent<Engine::BoxCollider>().size = {1, 0.5f, 6};
        }
        for (int i = 0; i < 20; ++i) {  // lane walls, beside the lanes
            auto& wall = scene.CreateObject("Wall");
            wall.transform().SetPosition({static_cast<float>(i / 2) * 2, 0.5f, i % 2 ? 3.5f : -3.5f});
            wall.AddComponent<Engine::BoxCollider>().size = {2, 1, 0.2f};
        }
        auto& line = scene.CreateObject("Finish");
        line.transform().SetPosition({kTrack / 2, 1, 0});
        auto& box = line.AddComponent<Engine::BoxCollider>();
        box.size = {1, 2, 6};
        box.isTrigger = true;
        finish = &line.AddComponent<TriggerCounter>();
        for (int i = 0; i < 3; ++i) {
            auto& r = scene.CreateObject("Runner");
            r.layer = i == 0 ? 6 : 7;
            r.transform().SetPosition({0, 1.0f, -2.0f + 2.0f * static_cast<float>(i)});
            auto& capsule = r.AddComponent<Engine::CapsuleCollider>();
            capsule.radius = 0.4f;
            capsule.height = 2.0f;
            auto& rb = r.AddComponent<Engine::Rigidbody>();
            rb.isKinematic = kinematic;
            rb.freezeRotation = true;
            runners[i] = &r;
        }
        scene.Boot();
    }

    // Moves the runners along (kinematic: by transform; simulated: by velocity, as the race's runners do) and
    // takes them back to the start at the end of the track.
    void Drive(bool kinematic) {
        for (int i = 0; i < 3; ++i) {
            Engine::Transform& t = runners[i]->transform();
            const float speed = 2.8f + 0.3f * static_cast<float>(i);
            if (t.position().x > kTrack - 1) t.SetPosition({0, 1.0f, t.position().z});
            if (kinematic) t.Translate({speed * kStep, 0, 0});
            else runners[i]->GetComponent<Engine::Rigidbody>()->SetVelocity({speed, 0, 0});
        }
    }
};

void StepLoop(benchmark::State& state, bool kinematic) {
    Race race(kinematic);
    // Warm up: a few laps, so that every pair, manifold and buffer the race needs has been made once.
    for (int i = 0; i < 2000; ++i) {
        race.Drive(kinematic);
        race.physics.Simulate(kStep);
    }
    const long before = BenchSupport::Allocations();
    for (auto _ : state) {
        race.Drive(kinematic);
        race.physics.Simulate(kStep);
    }
    const long allocations = BenchSupport::Allocations() - before;
    state.counters["allocs_per_step"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["trigger_reports"] = static_cast<double>(race.finish->reports);
    if (race.finish->reports == 0) state.SkipWithError("the runners never reached the finish trigger");
    if (allocations != 0) state.SkipWithError("a physics step allocated on the heap");
}

void BM_PhysicsStepKinematicRunners(benchmark::State& state) { StepLoop(state, true); }
BENCHMARK(BM_PhysicsStepKinematicRunners)->Unit(benchmark::kMicrosecond);

void BM_PhysicsStepSimulatedRunners(benchmark::State& state) { StepLoop(state, false); }
BENCHMARK(BM_PhysicsStepSimulatedRunners)->Unit(benchmark::kMicrosecond);

}  // namespace
