/*
 * Turns the events of an InputSequence into animation triggers, a delayed destruction or a swap of
 * two objects. Each component adds its handlers in Awake with itself as the subscriber and keeps
 * the sequence in subscribedTo_. OnDestroy removes them through that reference and not through the
 * authored pointer, which may have been changed since.
 */
#include "Wordloom/Scripts/Text/InputSequenceBehaviours.h"

#include "Engine/Animation/Animator.h"
#include "Engine/GameObject.h"
#include "Engine/Scene.h"
#include "Wordloom/Scripts/Text/InputSequence.h"

namespace Wordloom {

namespace {
// Shared by the three components, so it clears every event that one of them uses, though none
// subscribes to all five. A null result, as for a freed sequence, leaves nothing to remove.
void RemoveHandlersOf(const void* subscriber, const Engine::Ref<InputSequence>& sequence) {
    InputSequence* s = sequence.GetUnlessFreed();
    if (!s) return;
    s->OnCompletedAction.RemoveAll(subscriber);
    s->OnInputAcceptedAction.RemoveAll(subscriber);
    s->OnInputRejectedAction.RemoveAll(subscriber);
    s->OnTargetedAction.RemoveAll(subscriber);
    s->OnUntargetedAction.RemoveAll(subscriber);
}
}  // namespace

// --- InputSequenceAnimation ------------------------------------------------------------------------------

void InputSequenceAnimation::OnCompleted(InputSequence& /*sequence*/) {
    if (_animator) _animator->SetTrigger("Completed");
}

void InputSequenceAnimation::OnInputFailed(InputSequence& /*sequence*/) {
    if (_animator) _animator->SetTrigger("Failed");
}

// Progress has already advanced when this runs: in "cat", typing "a" gives 2 < 3 and sets the
// trigger, while "t" gives 3 and does not.
void InputSequenceAnimation::OnInputSucceeded(InputSequence& sequence) {
    // The completing character is announced as "Completed" alone.
    if (_animator && sequence.Progress() < static_cast<int>(sequence.TextToInput().size()))
        _animator->SetTrigger("Succeeded");
}

void InputSequenceAnimation::Awake() {
    if (_sequence) {
        _sequence->OnCompletedAction.Add<&InputSequenceAnimation::OnCompleted>(this);
        _sequence->OnInputRejectedAction.Add<&InputSequenceAnimation::OnInputFailed>(this);
        _sequence->OnInputAcceptedAction.Add<&InputSequenceAnimation::OnInputSucceeded>(this);
        subscribedTo_ = _sequence;
    }
    // Applies the controller's first state at once.
    if (_animator) _animator->Update(0.0f);
}

void InputSequenceAnimation::OnDestroy() { RemoveHandlersOf(this, subscribedTo_); }

// --- InputSequenceAutoDestroy ----------------------------------------------------------------------------

void InputSequenceAutoDestroy::Awake() {
    // Without a sequence nothing is subscribed, so the object is not destroyed from here.
    if (!_inputSeqeunce) return;
    _inputSeqeunce->OnCompletedAction.Add<&InputSequenceAutoDestroy::OnCompleted>(this);
    subscribedTo_ = _inputSeqeunce;
}

void InputSequenceAutoDestroy::OnDestroy() { RemoveHandlersOf(this, subscribedTo_); }

void InputSequenceAutoDestroy::OnCompleted(InputSequence& /*sequence*/) { StartRoutine(DestroyLater(_timeToRemain)); }

// The delay is passed by value, so changing _timeToRemain later does not alter a wait that has
// begun.
Engine::Routine InputSequenceAutoDestroy::DestroyLater(float seconds) {
    co_await Engine::Seconds(seconds);
    scene().Destroy(gameObject());
}

// --- InputSequenceToggle ---------------------------------------------------------------------------------

void InputSequenceToggle::ShowAsTargeted(InputSequence& /*sequence*/) { Show(true); }

void InputSequenceToggle::ShowAsUntargeted(InputSequence& /*sequence*/) { Show(false); }

// Either object may be left unset; when both are set, exactly one is made active.
void InputSequenceToggle::Show(bool targeted) {
    if (_targetObject) _targetObject->SetActive(targeted);
    if (_untargetedObject) _untargetedObject->SetActive(!targeted);
}

void InputSequenceToggle::Awake() {
    if (_sequence) {
        _sequence->OnTargetedAction.Add<&InputSequenceToggle::ShowAsTargeted>(this);
        _sequence->OnUntargetedAction.Add<&InputSequenceToggle::ShowAsUntargeted>(this);
        subscribedTo_ = _sequence;
    }
    // Runs with or without a sequence, so the untargeted look is in place before the first
    // targeting event.
    Show(false);
}

void InputSequenceToggle::OnDestroy() { RemoveHandlersOf(this, subscribedTo_); }

}  // namespace Wordloom
