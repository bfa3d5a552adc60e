// One tween update with 1,000 running tweens of the kinds the game uses (moves, jumps, turns, scale
// shakes, value tweens and sequences), none of which ends during the run. Every update is counted against
// a counting operator new: "allocs_per_update" must read 0, and a benchmark that sees an allocation stops
// with an error.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <vector>

#include "Engine/GameObject.h"
#include "Engine/Scene.h"
#include "Engine/Time.h"
#include "Engine/Transform.h"
#include "Engine/Tween/TweenRunner.h"
#include "support/CountingAllocator.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr float kLong = 1e7f;  // seconds: nothing ends while the benchmark runs

struct Fill : Engine::Component {
    float amount = 0;
};

void BM_TweenUpdate1000Running(benchmark::State& state) {
    Engine::FakeClock clock;
    Engine::SceneOptions options;
    options.clock = &clock;
    Engine::Scene scene(options);
    Engine::TweenRunner& tweens = scene.tweens();
    int started = 0;
    for (int i = 0; i < 125; ++i) {
        Engine::GameObject& go = scene.CreateObject("Prop");
        Engine::Transform& t = go.transform();
        Fill& fill = go.AddComponent<Fill>();
        const auto f = static_cast<float>(i);
        tweens.MoveTo(t, {f, 1, 2}, kLong);
        tweens.MoveAxisTo(t, Engine::Axis::Y, f, kLong, {.space = Engine::Space::Local});
        tweens.JumpTo(t, {f, 0, 0}, 2, 1, kLong);
        tweens.RotateTo(t, {0, 0, 360}, kLong, Engine::TurnPath::AsWritten);
        tweens.RotateTo(t, {0, f, 0}, kLong, Engine::TurnPath::Shortest);
        tweens.ShakeScale(t, 3600, 1.0f, {.vibrato = 1});  // an hour of shaking: 3,600 direction changes
        tweens.Value(fill, 0, 1, kLong, [&fill](float v) { fill.amount = v; });
        Engine::TweenSequence s = tweens.NewSequence();
        s.Then(tweens.ScaleTo(t, {2, 2, 2}, kLong)).With(tweens.PunchScale(t, {1, 1, 1}, kLong)).ThenCall([] {});
        started += 8;
    }
    scene.Boot();
    scene.Step(kStep);  // every tween has begun
    if (tweens.ActiveCount() != static_cast<std::size_t>(started)) state.SkipWithError("tweens ended early");

    const long before = BenchSupport::Allocations();
    for (auto _ : state) tweens.Update(kStep, kStep);
    const long allocations = BenchSupport::Allocations() - before;
    state.counters["tweens"] = static_cast<double>(tweens.ActiveCount());
    state.counters["allocs_per_update"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    if (allocations != 0) state.SkipWithError("a tween update allocated on the heap");
}
BENCHMARK(BM_TweenUpdate1000Running)->Unit(benchmark::kMicrosecond);

}  // namespace
