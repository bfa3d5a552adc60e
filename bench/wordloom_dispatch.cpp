// Cost of one frame of the typing engine: the dispatch of a frame's characters to 1,000 registered
// sequences, and the evaluation of the character source. Heap allocations during the timed loop are
// counted and reported per frame.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <vector>

#include "Engine/GameObject.h"
#include "Engine/Input.h"
#include "Engine/Scene.h"
#include "Engine/Time.h"
#include "Wordloom/Scripts/Keyboard/WLM_Input.h"
#include "Wordloom/Scripts/Text/InputSequence.h"
#include "Wordloom/Scripts/Text/InputSequenceManager.h"
#include "Wordloom/Scripts/Util/TypingContext.h"
#include "support/CountingAllocator.h"

namespace {

using Wordloom::InputSequence;
using Wordloom::InputSequenceManager;

// Types the same text in every frame, writing into the engine's reused snapshot.
class TypingSource final : public Engine::IInputSource {
public:
    std::u16string text;
    Engine::InputSnapshot Poll() override { return {}; }
    void PollInto(Engine::InputSnapshot& frame) override {
        frame.typedText.append(text);
        frame.anyKeyHeld = frame.anyKeyDown = !text.empty();
    }
};

struct TypingScene {
    TypingScene(int sequences, std::u16string typed, std::u16string_view target = u"abcdefghij",
                std::u16string_view others = u"xyzxyzxyzx") {
        source.text = std::move(typed);
        Engine::SceneOptions o;
        o.clock = &clock;
        o.input = &source;
        scene = std::make_unique<Engine::Scene>(o);
        Wordloom::TypingContext::Reset(scene.get());
        for (int i = 0; i < sequences; ++i) {
            auto& s = scene->CreateObject("label").AddComponent<InputSequence>();
            // Only the last one starts with the typed letter, so targeting walks the whole list.
            s.TextToInput(i + 1 == sequences ? target : others);
            InputSequenceManager::RegisterSequence(s);
            last = &s;
        }
        // Completing the text starts it again, so every frame types a full word.
        if (last) last->OnCompletedAction.Add(this, nullptr, [](InputSequence& s) { s.ResetProgress(); });
        scene->Boot();
    }
    ~TypingScene() {
        scene.reset();
        Wordloom::TypingContext::Reset();
    }
    void Frame() {
        clock.Advance(1.0 / 60);
        scene->Step(1.0f / 60);
    }

    Engine::FakeClock clock;
    TypingSource source;
    std::unique_ptr<Engine::Scene> scene;
    InputSequence* last = nullptr;
};

template <class Body>
void RunFrames(benchmark::State& state, Body&& body) {
    for (int i = 0; i < 200; ++i) body();  // warm the caches and buffers
    const long before = BenchSupport::Allocations();
    for (auto _ : state) body();
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(BenchSupport::Allocations() - before) / static_cast<double>(state.iterations()));
}

// 1,000 registered sequences, 10 characters typed per frame; nothing is targeted when the frame starts,
// so the first character walks all 1,000 sequences, and the tenth completes the word.
void BM_DispatchFrame_TargetOnDemand(benchmark::State& state) {
    TypingScene t(1000, u"abcdefghij");
    RunFrames(state, [&] {
        t.Frame();
        InputSequenceManager::ClearTargetedSequences();
    });
    state.SetItemsProcessed(state.iterations() * 10);
}
BENCHMARK(BM_DispatchFrame_TargetOnDemand);

// The same in Russian: case mapping of non-ASCII letters goes through ICU.
void BM_DispatchFrame_TargetOnDemand_Cyrillic(benchmark::State& state) {
    TypingScene t(1000, u"АБВГДЕЖЗИЙ", u"абвгдежзий", u"эюяэюяэюяэ");
    RunFrames(state, [&] {
        t.Frame();
        InputSequenceManager::ClearTargetedSequences();
    });
    state.SetItemsProcessed(state.iterations() * 10);
}
BENCHMARK(BM_DispatchFrame_TargetOnDemand_Cyrillic);

// The same with the target kept from frame to frame (steady typing of one label).
void BM_DispatchFrame_Targeted(benchmark::State& state) {
    TypingScene t(1000, u"abcdefghij");
    RunFrames(state, [&] { t.Frame(); });
    state.SetItemsProcessed(state.iterations() * 10);
}
BENCHMARK(BM_DispatchFrame_Targeted);

// Baseline: the same scene with nothing typed (the engine's frame and 1,000 per-frame steps).
void BM_Frame_NothingTyped(benchmark::State& state) {
    TypingScene t(1000, u"");
    RunFrames(state, [&] { t.Frame(); });
}
BENCHMARK(BM_Frame_NothingTyped);

// The character source alone: an empty scene's frame plus one evaluation of 10 typed characters and one
// injected character, read by three readers.
void BM_WLMInputEvaluation(benchmark::State& state) {
    TypingScene t(0, u"abcdefghij");
    RunFrames(state, [&] {
        t.Frame();
        Wordloom::WLM_Input::AddInput(u"k");
        for (int r = 0; r < 3; ++r) benchmark::DoNotOptimize(Wordloom::WLM_Input::ReceivedInputs().size());
        benchmark::DoNotOptimize(Wordloom::WLM_Input::ContainsInput(u"J", false));
    });
}
BENCHMARK(BM_WLMInputEvaluation);

// Baseline for the above: the empty scene's frame alone.
void BM_Frame_EmptyScene(benchmark::State& state) {
    TypingScene t(0, u"abcdefghij");
    RunFrames(state, [&] { t.Frame(); });
}
BENCHMARK(BM_Frame_EmptyScene);

}  // namespace
