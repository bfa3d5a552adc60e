#pragma once
// The animation model: a controller (states, parameters and transitions, authored as data) and the Animator
// component that runs one. Nothing is drawn here; the window reads the current state and its time to move a
// sprite (idle breathing, a run bob, a jump arc...), game code sets parameters and reads the state back.
//
//   AnimatorController  an asset: the states, the entry state and the transitions. Owned by whoever loads it
//                       (the scene assembly, a test); an Animator holds a non-owning pointer, so the
//                       controller must outlive every animator that runs it.
//   Animator            a component: parameter values, the current state and its time, a log of the calls
//                       made to it (tests read it to check what game code asked for).
//
// Evaluation (Animator::Update, also run by the component's per-frame step with the scaled frame time):
//   1. time advances by dt * speed;
//   2. the first transition (in authored order) whose source is the current state or "any state" and whose
//      condition holds is taken: a trigger condition consumes the trigger; an exit-time transition holds once
//      the state has played its whole duration at least once;
//   3. at most one transition per update, so a chain of transitions takes one update per step.
// Between 1 and 2 the current state's animation events fire (see AnimationEvent).
// A trigger that no transition uses stays set until one does, or until ResetTrigger.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Engine/Component.h"
#include "Engine/Object.h"
#include "Engine/Signal.h"

namespace Engine {

struct AnimatorState {
    std::string name;
    float duration = 1.0f;  // seconds for one play of the state at speed 1; exit-time transitions wait for it
    bool loop = true;       // the window repeats a looping state's motion; a non-looping one holds its end
    std::string motion;     // what the window plays: "idle", "run", "jump", "punch", "fall", "fly", ...
};

// A named moment of a state's motion (a footstep, the instant a blow lands). It fires once each time the
// state's time passes `time`: once per play of a looping state, once for a non-looping one. An update fires
// the events whose time t satisfies before <= t < after (before and after the update's advance), so an event
// at 0 fires with the first update that moves time, and an update of zero time fires nothing.
struct AnimationEvent {
    std::string state;     // the state whose motion it belongs to
    float time = 0;        // seconds into one play of the state, at speed 1
    std::string function;  // what the receivers listen for: "PlayStep", "RegisterAttackHit", ...
};

struct AnimatorTransition {
    enum class Condition { Trigger, BoolTrue, BoolFalse, ExitTime };
    std::string from;       // a state name; empty: from any state (never to the state it is already in)
    std::string to;
    Condition condition = Condition::Trigger;
    std::string parameter;  // the trigger or bool name; unused for ExitTime
};

class AnimatorController final : public Asset {
public:
    std::vector<AnimatorState> states;  // the first one is the entry state
    std::vector<AnimatorTransition> transitions;
    std::vector<AnimationEvent> events;  // in firing order within one update

    [[nodiscard]] const AnimatorState* FindState(std::string_view stateName) const;
    [[nodiscard]] const AnimatorState* FindState(int hash) const;
};

class Animator : public Component {
public:
    // Authored
    AnimatorController* controller = nullptr;  // nullptr: every call is recorded and otherwise does nothing
    float speed = 1.0f;

    // The same hash for the same name, stable across runs (FNV-1a folded to int).
    static int StringToHash(std::string_view name);

    void SetTrigger(std::string_view name);
    void SetTrigger(int hash);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    [[nodiscard]] bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    [[nodiscard]] float GetFloat(std::string_view name) const;
    [[nodiscard]] bool IsTriggerSet(std::string_view name) const;

    // Jumps to a state at once (time 0); an unknown state is recorded and otherwise ignored.
    void Play(std::string_view stateName);
    void Play(int stateHash);

    // Replaces the controller: parameters are kept, the state restarts at the new controller's entry state.
    void SetController(AnimatorController* newController);

    // Layer 0's current state; empty when there is no controller or it has no states.
    [[nodiscard]] const std::string& CurrentStateName() const { return current_; }
    [[nodiscard]] bool IsInState(std::string_view stateName) const { return current_ == stateName; }
    // Seconds spent in the current state, scaled by speed.
    [[nodiscard]] float StateTime() const { return stateTime_; }
    [[nodiscard]] const AnimatorState* CurrentState() const;

    // Advances by dt seconds (scaled by speed) and takes at most one transition. Update(0) applies a freshly
    // set controller's entry state and any pending trigger without moving time.
    void Update(float dt);

    // The current state's animation events, raised inside Update with the event's function name. Receivers
    // (components of the same object, as a rule) connect when they wake and keep the Subscription. A handler
    // may set parameters and triggers; they count from this update's transition check on.
    [[nodiscard]] Signal<const std::string&>& Events() { return events_; }

    // Every call made to this animator, in order: "SetTrigger:Punch", "SetBool:IsMoving=1",
    // "SetFloat:MoveBlend=2.5", "Play:Flying", "SetController:<name>". Hash forms log the name when the
    // controller knows it, else "#<hash>". Float values are not logged by SetFloat when unchanged, so a per-frame
    // write does not grow the log. Only the newest calls are kept (from 16 to 32 of them): every runner's
    // animator hears a changing MoveBlend most frames, and a long run must not grow with its history.
    [[nodiscard]] const std::vector<std::string>& calls() const { return calls_; }
    void ClearCalls() { calls_.clear(); }

    void Awake() override;
    void Update() override;

private:
    void EnterEntryState();
    void Enter(const std::string& stateName);
    [[nodiscard]] bool ConditionHolds(const AnimatorTransition& t) const;
    void Record(std::string entry);
    void FireEvents(const AnimatorState& state, float before, float after);

    std::unordered_map<std::string, bool> bools_;
    std::unordered_map<std::string, float> floats_;
    std::vector<std::string> triggers_;  // set and not yet consumed, in the order they were set
    std::string current_;
    float stateTime_ = 0.0f;
    bool exitTimeReached_ = false;
    std::vector<std::string> calls_;
    Signal<const std::string&> events_;
    static constexpr std::size_t kMaxCalls = 32;  // a long run keeps its newest calls only
};

}  // namespace Engine
