/*
 * Runs a state machine authored as data: the setters store parameters and log themselves, and
 * Update reads both to advance time, raise due events and take at most one transition. Each change
 * of state goes through Enter, which resets the clock and the exit-time latch together. States and
 * parameters are matched by name at each use, so an unknown name fails a lookup instead of leaving
 * a stale index. Handlers run in the middle of Update and may change the state, so Update compares
 * the state name before going on.
 */
#include "Engine/Animation/Animator.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "Engine/Scene.h"

namespace Engine {

namespace {

// to_chars writes the shortest text that reads back as the same float and ignores the locale, so
// 2.5 is logged as "2.5". It adds no terminator, hence the end taken from result.ptr.
std::string FormatFloat(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace

const AnimatorState* AnimatorController::FindState(std::string_view stateName) const {
    for (const auto& s : states)
        if (s.name == stateName) return &s;
    return nullptr;
}

// Hashes the state names anew at each call; if two names share a hash, the earlier state wins.
const AnimatorState* AnimatorController::FindState(int hash) const {
    for (const auto& s : states)
        if (Animator::StringToHash(s.name) == hash) return &s;
    return nullptr;
}

int Animator::StringToHash(std::string_view name) {
    std::uint32_t h = 2166136261u;
    for (const unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

void Animator::Record(std::string entry) {
    // A full log of 4096 entries drops its oldest 2048 in one go, so the cost of shifting is not
    // paid on each call.
    if (calls_.size() >= kMaxCalls) calls_.erase(calls_.begin(), calls_.begin() + kMaxCalls / 2);
    calls_.push_back(std::move(entry));
}

void Animator::SetTrigger(std::string_view name) {
    Record("SetTrigger:" + std::string(name));
    // A trigger is held at most once, so setting it twice before an update still allows one
    // transition only.
    if (std::find(triggers_.begin(), triggers_.end(), name) == triggers_.end()) triggers_.emplace_back(name);
}

void Animator::SetTrigger(int hash) {
    if (controller) {
        for (const auto& t : controller->transitions) {
            if (t.condition == AnimatorTransition::Condition::Trigger && StringToHash(t.parameter) == hash) {
                // The name overload does the logging, so the call leaves one entry, not two.
                SetTrigger(t.parameter);
                return;
            }
        }
    }
    // No transition listens to it: nothing can consume it, so only the call is kept.
    Record("SetTrigger:#" + std::to_string(hash));
}

void Animator::ResetTrigger(std::string_view name) {
    Record("ResetTrigger:" + std::string(name));
    std::erase(triggers_, std::string(name));
}

bool Animator::IsTriggerSet(std::string_view name) const {
    return std::find(triggers_.begin(), triggers_.end(), name) != triggers_.end();
}

void Animator::SetBool(std::string_view name, bool value) {
    auto [it, inserted] = bools_.try_emplace(std::string(name), value);
    // A new name was already stored by try_emplace and still gets logged, even when the value is
    // false, which GetBool also returns for an unset name.
    if (!inserted && it->second == value) return;
    it->second = value;
    Record("SetBool:" + std::string(name) + (value ? "=1" : "=0"));
}

bool Animator::GetBool(std::string_view name) const {
    const auto it = bools_.find(std::string(name));
    return it != bools_.end() && it->second;
}

void Animator::SetFloat(std::string_view name, float value) {
    auto [it, inserted] = floats_.try_emplace(std::string(name), value);
    if (!inserted && it->second == value) return;
    it->second = value;
    Record("SetFloat:" + std::string(name) + "=" + FormatFloat(value));
}

float Animator::GetFloat(std::string_view name) const {
    const auto it = floats_.find(std::string(name));
    return it != floats_.end() ? it->second : 0.0f;
}

void Animator::Play(std::string_view stateName) {
    Record("Play:" + std::string(stateName));
    if (controller && controller->FindState(stateName)) Enter(std::string(stateName));
}

void Animator::Play(int stateHash) {
    const AnimatorState* state = controller ? controller->FindState(stateHash) : nullptr;
    if (!state) {
        Record("Play:#" + std::to_string(stateHash));
        return;
    }
    Play(state->name);
}

void Animator::SetController(AnimatorController* newController) {
    Record("SetController:" + (newController ? newController->name : std::string("<none>")));
    controller = newController;
    EnterEntryState();
}

const AnimatorState* Animator::CurrentState() const {
    return controller ? controller->FindState(current_) : nullptr;
}

void Animator::EnterEntryState() {
    if (controller && !controller->states.empty())
        Enter(controller->states.front().name);
    else
        Enter(std::string());
}

void Animator::Enter(const std::string& stateName) {
    current_ = stateName;
    stateTime_ = 0.0f;
    // Without this reset, an exit-time transition out of the new state would hold at once.
    exitTimeReached_ = false;
}

bool Animator::ConditionHolds(const AnimatorTransition& t) const {
    switch (t.condition) {
        case AnimatorTransition::Condition::Trigger: return IsTriggerSet(t.parameter);
        case AnimatorTransition::Condition::BoolTrue: return GetBool(t.parameter);
        case AnimatorTransition::Condition::BoolFalse: return !GetBool(t.parameter);
        case AnimatorTransition::Condition::ExitTime: return exitTimeReached_;
    }
    return false;
}

void Animator::Update(float dt) {
    if (!controller) return;
    // Covers a controller assigned straight to the field after Awake; if it has no states the name
    // stays empty and the next check leaves.
    if (current_.empty()) EnterEntryState();
    if (current_.empty()) return;
    const float before = stateTime_;
    stateTime_ += dt * speed;
    if (const AnimatorState* state = CurrentState()) {
        // stateTime_ is not wrapped for looping states, and the latch stays set until Enter. With
        // duration 1 and steps of 0.4 it sets on the third update, at 1.2.
        if (stateTime_ >= state->duration) exitTimeReached_ = true;
        if (!controller->events.empty()) {
            // A copy, because handlers can change current_. SetController(nullptr) empties it, so
            // the comparison below also returns before the null controller is used.
            const std::string entered = current_;
            FireEvents(*state, before, stateTime_);
            // A handler that jumped to another state (Play) has had its way; no transition on top of it.
            if (current_ != entered) return;
        }
    }
    for (const auto& t : controller->transitions) {
        // An any-state transition skips its own target; otherwise a bool that stays true would
        // restart that state at every update.
        const bool fromHere = t.from.empty() ? t.to != current_ : t.from == current_;
        if (!fromHere || !ConditionHolds(t) || !controller->FindState(t.to)) continue;
        // Consumed only once the target is known to exist, so a transition that is passed over
        // leaves its trigger set.
        if (t.condition == AnimatorTransition::Condition::Trigger) std::erase(triggers_, t.parameter);
        Enter(t.to);
        return;
    }
}

void Animator::FireEvents(const AnimatorState& state, float before, float after) {
    if (!(after > before)) return;
    // The names first: a handler may replace the controller, and with it the state's storage.
    std::vector<std::string> due;
    for (const AnimationEvent& e : controller->events) {
        if (e.state != state.name) continue;
        // The duration check also keeps the division below away from zero.
        if (!state.loop || state.duration <= 0) {
            if (before <= e.time && e.time < after) due.push_back(e.function);
            continue;
        }
        // Each play of the loop passes the event once; a frame longer than many plays fires it a few times only.
        constexpr int kMaxPlaysPerUpdate = 8;
        // Starts at the last occurrence at or before `before`. With duration 1, an event at 0.25
        // and an update from 0.9 to 1.3, first is 0: 0.25 is too early, 1.25 fires and 2.25 ends
        // the loop.
        const float first = std::floor((before - e.time) / state.duration);
        for (int k = 0; k <= kMaxPlaysPerUpdate; ++k) {
            const float t = e.time + (first + static_cast<float>(k)) * state.duration;
            if (t >= after) break;
            if (t >= before) due.push_back(e.function);
        }
    }
    for (const std::string& name : due) events_.Raise(name);
}

void Animator::Awake() { EnterEntryState(); }

void Animator::Update() { Update(scene().time().DeltaTime()); }

}  // namespace Engine
