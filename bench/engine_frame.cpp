// One frame of a scene: the fixed cost every frame pays before any game code does real work.

#include <benchmark/benchmark.h>

#include "Engine/GameObject.h"
#include "Engine/Scene.h"
#include "Engine/Time.h"

namespace {

struct Idle : Engine::Component {};

struct Waiter : Engine::Component {
    void Start() override { StartRoutine(Wait()); }
    static Engine::Routine Wait() {
        for (;;) co_await Engine::NextFrame();
    }
};

constexpr float kStep = 1.0f / 60.0f;

// 1,000 components that override nothing: 100 objects of one transform and nine idle components each.
void BM_EmptyFrame1000Components(benchmark::State& state) {
    Engine::FakeClock clock;
    Engine::SceneOptions options;
    options.clock = &clock;
    Engine::Scene scene(options);
    for (int i = 0; i < 100; ++i) {
        Engine::GameObject& go = scene.CreateObject("Object");
        for (int c = 0; c < 9; ++c) go.AddComponent<Idle>();
    }
    scene.Boot();
    scene.Step(kStep);
    for (auto _ : state) {
        clock.Advance(kStep);
        scene.Step(kStep);
    }
    state.counters["components"] = static_cast<double>(scene.ComponentCount());
}
BENCHMARK(BM_EmptyFrame1000Components)->Unit(benchmark::kMicrosecond);

// 100 routines that each wait one frame, over and over.
void BM_Frame100RoutinesWaitingAFrame(benchmark::State& state) {
    Engine::FakeClock clock;
    Engine::SceneOptions options;
    options.clock = &clock;
    Engine::Scene scene(options);
    for (int i = 0; i < 100; ++i) scene.CreateObject("Waiter").AddComponent<Waiter>();
    scene.Boot();
    scene.Step(kStep);
    for (auto _ : state) {
        clock.Advance(kStep);
        scene.Step(kStep);
    }
    state.counters["routines"] = static_cast<double>(scene.routines().Count());
}
BENCHMARK(BM_Frame100RoutinesWaitingAFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
