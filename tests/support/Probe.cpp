/*
 * Turns lifecycle callbacks, frame phases and input polls into entries of one shared log, so a
 * test can compare the order of a whole frame as plain text. Entries stay in call order, and the
 * queries return copies.
 */
#include "Probe.h"

#include "Engine/GameObject.h"

namespace TestSupport {

std::vector<std::string> CallLog::Lines() const {
    std::vector<std::string> out;
    out.reserve(calls_.size());
    for (const Call& c : calls_) out.push_back(c.object + "." + c.callback);
    return out;
}

// An object appears once for each matching call, so repeats stay visible.
std::vector<std::string> CallLog::ObjectsThatGot(std::string_view callback) const {
    std::vector<std::string> out;
    for (const Call& c : calls_)
        if (c.callback == callback) out.push_back(c.object);
    return out;
}

// Logs first, so an action that reads the log finds its own call there. Both the log and the
// action are optional.
void Probe::Record(std::string_view callback) {
    if (log) log->Add(gameObject().name, std::string(callback));
    if (onCall) onCall(*this, callback);
}

const char* PhaseName(Engine::FramePhase phase) {
    using P = Engine::FramePhase;
    switch (phase) {
        case P::FrameCounter: return "FrameCounter";
        case P::Clocks: return "Clocks";
        case P::MainThreadTasks: return "MainThreadTasks";
        case P::Input: return "Input";
        case P::PointerEvents: return "PointerEvents";
        case P::FixedSteps: return "FixedSteps";
        case P::PerFrame: return "PerFrame";
        case P::Routines: return "Routines";
        case P::Tweens: return "Tweens";
        case P::AfterFrame: return "AfterFrame";
        case P::Rendering: return "Rendering";
        case P::EndOfFrame: return "EndOfFrame";
        case P::Destruction: return "Destruction";
    }
    // Reached only by a value that no case names.
    return "?";
}

void PhaseProbe::RunPhase(Engine::FramePhase phase, Engine::Scene& /*scene*/) { log_.Add(name_, PhaseName(phase)); }

// An empty snapshot: no text and no keys.
Engine::InputSnapshot PollProbe::Poll() {
    log_.Add("input", "Poll");
    return {};
}

}  // namespace TestSupport
