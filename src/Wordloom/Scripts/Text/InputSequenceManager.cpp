#include "Wordloom/Scripts/Text/InputSequenceManager.h"

#include <algorithm>
#include <array>
#include <span>

#include "Wordloom/Scripts/Keyboard/WLM_Input.h"
#include "Wordloom/Scripts/Text/InputSequence.h"
#include "Wordloom/Scripts/Util/TypingContext.h"

namespace Wordloom {
namespace {

// The manager's subscriptions to a sequence's own events: one target, one operation per handler.
constexpr char kManager = 0;
constexpr char kUnregisterOp = 0;
constexpr char kTargetOp = 0;
constexpr char kUntargetOp = 0;

TypingContext::SequenceRegistry& Registry() { return TypingContext::Current().registry; }

void Erase(std::vector<InputSequence*>& list, InputSequence* s) { std::erase(list, s); }

bool Has(const std::vector<InputSequence*>& list, InputSequence* s) {
    return std::find(list.begin(), list.end(), s) != list.end();
}

}  // namespace

void InputSequenceManager::RegisterSequence(InputSequence& sequence) {
    auto& r = Registry();
    if (Has(r._sequences, &sequence)) return;
    r._sequences.push_back(&sequence);
    sequence.OnRemovalAction.Add(&kManager, &kUnregisterOp, [](InputSequence& s) { UnregisterSequence(s); });
    // Unregistering keeps the two targeting handlers (both do nothing when they are not needed); adding
    // them once is enough, so registering the same label for text after text does not pile them up.
    if (!sequence.OnTargetedAction.Contains(&kManager, &kTargetOp))
        sequence.OnTargetedAction.Add(&kManager, &kTargetOp, [](InputSequence& s) { TargetSequence(s); });
    if (!sequence.OnUntargetedAction.Contains(&kManager, &kUntargetOp))
        sequence.OnUntargetedAction.Add(&kManager, &kUntargetOp, [](InputSequence& s) { UntargetSequence(s); });
}

void InputSequenceManager::UnregisterSequence(InputSequence& sequence) {
    auto& r = Registry();
    Erase(r._sequences, &sequence);
    Erase(r._targetedSequences, &sequence);
    sequence.OnRemovalAction.Remove(&kManager, &kUnregisterOp);
}

void InputSequenceManager::TargetSequence(InputSequence& sequence) {
    if (Has(Registry()._targetedSequences, &sequence)) return;
    ClearTargetedSequences();
    Registry()._targetedSequences.push_back(&sequence);
}

void InputSequenceManager::UntargetSequence(InputSequence& sequence) { Erase(Registry()._targetedSequences, &sequence); }

void InputSequenceManager::ClearTargetedSequences() {
    auto& r = Registry();
    if (r._targetedSequences.empty()) return;
    // A copy, since each Untarget edits the live list; kept on the stack for the usual single target
    // (handlers may nest this call, so no shared buffer).
    std::array<InputSequence*, 4> small{};
    std::vector<InputSequence*> large;
    std::span<InputSequence*> copy;
    if (r._targetedSequences.size() <= small.size()) {
        std::copy(r._targetedSequences.begin(), r._targetedSequences.end(), small.begin());
        copy = std::span(small.data(), r._targetedSequences.size());
    } else {
        large = r._targetedSequences;
        copy = large;
    }
    for (InputSequence* s : copy) s->Untarget();
    Registry()._targetedSequences.clear();
}

void InputSequenceManager::RemoveAllSequences() {
    auto& r = Registry();
    r._sequences.clear();
    r._targetedSequences.clear();
}

void InputSequenceManager::ProcessInput() {
    TypingContext& context = TypingContext::Current();
    const int frame = context.FrameCount();
    if (context.registry._lastUpdateFrame == frame) return;
    context.registry._lastUpdateFrame = frame;
    UpdateInput();
}

std::vector<std::u16string> InputSequenceManager::AcceptableInputs() {
    auto& r = Registry();
    // Reading acceptable inputs changes neither list, so no copy is needed.
    const std::vector<InputSequence*>& receiving = r._targetedSequences.empty() ? r._sequences : r._targetedSequences;
    std::vector<std::u16string> out;
    for (InputSequence* s : receiving)
        for (const std::u16string& a : s->AcceptableInputs()) out.push_back(a);
    return out;
}

const std::u16string& InputSequenceManager::LatestProcessedInput() { return Registry().LatestProcessedInput; }

int InputSequenceManager::SequenceCount() { return static_cast<int>(Registry()._sequences.size()); }

std::vector<InputSequence*> InputSequenceManager::Sequences() { return Registry()._sequences; }

const std::vector<InputSequence*>& InputSequenceManager::TargetedSequences() { return Registry()._targetedSequences; }

Action<>& InputSequenceManager::OnInputAccepted() { return Registry().OnInputAccepted; }
Action<>& InputSequenceManager::OnInputRejected() { return Registry().OnInputRejected; }
Action<>& InputSequenceManager::OnSequenceCompleted() { return Registry().OnSequenceCompleted; }

void InputSequenceManager::UpdateInput() {
    if (Registry()._sequences.empty()) return;  // the frame's characters are left unread
    const std::u16string& inputs = WLM_Input::ReceivedInputs();
    // `inputs` is not re-evaluated within a frame, so indexing stays valid whatever the handlers do.
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        const std::u16string_view input = std::u16string_view(inputs).substr(i, 1);
        auto& r = Registry();
        r.LatestProcessedInput.assign(1, inputs[i]);
        if (r._targetedSequences.empty()) AttemptToTargetASequence(input);
        // The dispatch cannot nest (ProcessInput runs once per frame), so one reusable copy serves.
        r.dispatchCopy.assign(r._targetedSequences.begin(), r._targetedSequences.end());
        for (InputSequence* s : r.dispatchCopy) {
            if (s->IsCompleted()) continue;
            if (!SendInputToSequence(input, *s)) break;
        }
    }
}

void InputSequenceManager::AttemptToTargetASequence(std::u16string_view input) {
    auto& sequences = Registry()._sequences;
    const WLM_Input::InputKey key = WLM_Input::MakeKey(input);
    for (std::size_t i = 0; i < sequences.size(); ++i) {
        if (sequences[i]->DoesAcceptInput(key)) {
            sequences[i]->Target();
            return;
        }
    }
    OnInputRejected().Invoke();
}

bool InputSequenceManager::SendInputToSequence(std::u16string_view input, InputSequence& sequence) {
    const bool accepted = sequence.ReceiveInput(input);
    if (accepted) {
        OnInputAccepted().Invoke();
        // Checked after the handlers ran: a completion handler that assigned a new text keeps the sequence.
        if (sequence.IsCompleted()) CompleteSequence(sequence);
    } else {
        OnInputRejected().Invoke();
    }
    return accepted;
}

void InputSequenceManager::CompleteSequence(InputSequence& sequence) {
    OnSequenceCompleted().Invoke();
    UnregisterSequence(sequence);  // leaves the targeted list too
}

}  // namespace Wordloom
