// Raising an announcement with 1, 10 and 100 handlers, to plain objects and to scene components wired
// through the listener base. Every raise is counted against a counting operator new: the counter
// "allocs_per_raise" must read 0, and a benchmark that sees an allocation stops with an error.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <vector>

#include "Corvel/Legacy/DI/InterfaceDependencyInjection.h"
#include "Corvel/Legacy/EventSystems/Publisher.h"
#include "Engine/Scene.h"
#include "Scripts/Enum/LevelManagerEvents.h"
#include "support/CountingAllocator.h"

namespace {

using Assets::Scripts::Enum::LevelManagerEvents;
using Args = Corvel::EventSystems::ArgPacker<Engine::Component*, LevelManagerEvents>;
using Handler = Corvel::EventSystems::LevelEvents<Engine::Component*, LevelManagerEvents>;

class StatePublisher : public Engine::Component, public Corvel::EventSystems::Publisher<LevelManagerEvents> {
public:
    void Raise(const Args& args) const { RaiseOnTriggered(args); }
};

struct Counter {
    long hits = 0;
    void On(const Args&) { ++hits; }
};

class CountingListener : public Corvel::DI::InterfaceDependencyInjection<LevelManagerEvents> {
public:
    long hits = 0;
    void RequireUpdate(const Packer&) override { ++hits; }
};

// Runs the timed loop and checks that no raise allocated.
template <class F>
void RaiseLoop(benchmark::State& state, F&& raise) {
    const long before = BenchSupport::Allocations();
    for (auto _ : state) raise();
    const long allocations = BenchSupport::Allocations() - before;
    state.counters["allocs_per_raise"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    if (allocations != 0) state.SkipWithError("a raise allocated on the heap");
}

void BM_RaiseToPlainHandlers(benchmark::State& state) {
    StatePublisher publisher;
    std::vector<Counter> counters(static_cast<std::size_t>(state.range(0)));
    const long beforeSetup = BenchSupport::Allocations();
    for (Counter& c : counters) publisher.AddOnTriggered(Handler::Bind<&Counter::On>(c));
    // Subscribing builds a new list, so the counter must have moved; if not, it counts nothing at all.
    if (BenchSupport::Allocations() == beforeSetup) state.SkipWithError("the allocation counter does not count");
    Args args;
    args.Event = LevelManagerEvents::OnUnitMoved;
    RaiseLoop(state, [&] { publisher.Raise(args); });
    benchmark::DoNotOptimize(counters.data());
}
BENCHMARK(BM_RaiseToPlainHandlers)->Arg(1)->Arg(10)->Arg(100);

// The game's usual case: listener components in a scene, skipped if destroyed.
void BM_RaiseToListenerComponents(benchmark::State& state) {
    Engine::Scene scene;
    auto& publisher = scene.CreateObject("publisher").AddComponent<StatePublisher>();
    for (int i = 0; i < state.range(0); ++i)
        scene.CreateObject("listener").AddComponent<CountingListener>()._invokers = {&publisher};
    scene.Boot();
    Args args;
    args.Event = LevelManagerEvents::OnUnitMoved;
    args.Sender = &publisher;
    RaiseLoop(state, [&] { publisher.Raise(args); });
}
BENCHMARK(BM_RaiseToListenerComponents)->Arg(1)->Arg(10)->Arg(100);

void BM_RaiseWithNoHandler(benchmark::State& state) {
    StatePublisher publisher;
    Args args;
    RaiseLoop(state, [&] { publisher.Raise(args); });
}
BENCHMARK(BM_RaiseWithNoHandler);

}  // namespace
