/*
 * Feeds a list of texts one at a time to the static sequence manager and relays its accepted,
 * completed and rejected events through the bridge's own actions. InitSequence stores the list and
 * registers the first text; RegisterNextSequence then advances a shared index until it reaches the
 * list size, where the end action fires. Texts are held through Ref handles, so each is tested
 * with Get() before it is read.
 */
#include "Scripts/Managers/InputTextManager.h"

#include "Wordloom/Scripts/Text/InputSequence.h"
#include "Wordloom/Scripts/Text/InputSequenceManager.h"

namespace Assets::Scripts::Managers {

using Wordloom::InputSequenceManager;

void InputTextManager::Awake() {
    InputSequenceManager::OnInputAccepted().Add<&InputTextManager::OnManagerInputAccepted>(this);
    InputSequenceManager::OnSequenceCompleted().Add<&InputTextManager::OnManagerSequenceCompleted>(this);
    InputSequenceManager::OnInputRejected().Add<&InputTextManager::OnManagerInputRejected>(this);
}

void InputTextManager::OnDestroy() {
    // The static events outlive the scene; leave nothing behind that points at this bridge.
    InputSequenceManager::OnInputAccepted().RemoveAll(this);
    InputSequenceManager::OnSequenceCompleted().RemoveAll(this);
    InputSequenceManager::OnInputRejected().RemoveAll(this);
}

void InputTextManager::InitSequence(const std::vector<Wordloom::InputSequence*>& inputSequences) {
    InputSequenceManager::RemoveAllSequences();
    _inputSequences.assign(inputSequences.begin(), inputSequences.end());
    _currentSequenceIndex = 0;
    // Without a current text GetProgress gives 0, so an empty list does not keep reporting the
    // previous round's text.
    _currentInputSequence = nullptr;
    if (_inputSequences.empty()) return;
    if (auto* first = _inputSequences.front().Get()) RegisterInput(*first);
}

void InputTextManager::RegisterNextSequence() {
    ++_currentSequenceIndex;
    if (_currentSequenceIndex < static_cast<int>(_inputSequences.size())) {
        if (auto* next = _inputSequences[static_cast<std::size_t>(_currentSequenceIndex)].Get()) RegisterInput(*next);
        return;
    }
    // Holds the index at the list size however often this is called: with two texts it goes 1, 2,
    // then 3 and back to 2. GetSequenceLength gives 0 there.
    _currentSequenceIndex = static_cast<int>(_inputSequences.size());
    InputEndAction.Invoke();
}

int InputTextManager::GetProgress() const {
    const auto* current = _currentInputSequence.Get();
    return current ? current->Progress() : 0;
}

int InputTextManager::GetSequenceLength() const {
    if (_currentSequenceIndex < 0 || _currentSequenceIndex >= static_cast<int>(_inputSequences.size())) return 0;
    const auto* sequence = _inputSequences[static_cast<std::size_t>(_currentSequenceIndex)].Get();
    return sequence ? static_cast<int>(sequence->TextToInput().size()) : 0;
}

void InputTextManager::RemoveAllSequences() { InputSequenceManager::RemoveAllSequences(); }

void InputTextManager::RegisterInput(Wordloom::InputSequence& sequence) {
    _currentInputSequence = &sequence;
    ++_registeredCount;
    InputSequenceManager::RegisterSequence(sequence);
    InputSequenceManager::TargetSequence(sequence);
    // The routine looks up the current text only after its wait, so two registrations in one frame
    // both reset the later text.
    StartRoutine(ResetProgressAtEndOfFrame());
}

Engine::Routine InputTextManager::ResetProgressAtEndOfFrame() {
    co_await Engine::EndOfFrame();
    // Whatever text is current by then: characters typed past the end of a completed text go nowhere.
    if (auto* current = _currentInputSequence.Get()) current->ResetProgress();
}

void InputTextManager::OnManagerInputAccepted() { InputAcceptedAction.Invoke(); }

void InputTextManager::OnManagerSequenceCompleted() {
    // Unregister before raising the action: a handler may call RegisterNextSequence, which
    // replaces the current text, and unregistering afterwards would remove the new one.
    if (auto* current = _currentInputSequence.Get()) InputSequenceManager::UnregisterSequence(*current);
    InputSequenceCompletedAction.Invoke();
}

void InputTextManager::OnManagerInputRejected() { InputRejectedAction.Invoke(); }

}  // namespace Assets::Scripts::Managers
