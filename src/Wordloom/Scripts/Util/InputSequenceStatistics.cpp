/*
 * Tallies the manager's accept and reject events into two totals and a per-character dictionary.
 * Each handler updates both, so the totals match the sums of the records until a caller changes a
 * record through GetInputStats.
 */
#include "Wordloom/Scripts/Util/InputSequenceStatistics.h"

#include "Wordloom/Scripts/Text/InputSequenceManager.h"
#include "Wordloom/Scripts/Util/TypingContext.h"

namespace Wordloom {

float InputSequenceStatistics::Accuracy() const {
    const int total = TotalInputs();
    // Nine accepted and one rejected character give 0.9; the zero test avoids dividing by zero.
    return total == 0 ? 1.0f : static_cast<float>(acceptedInputs_) / static_cast<float>(total);
}

// Merely asking about an unseen input inserts a zero record. The reference survives later
// insertions but not Reset, which destroys the records.
InputSequenceStatistics::CharStatistics& InputSequenceStatistics::GetInputStats(std::u16string_view input) {
    return _statisticsDict[std::u16string(input)];
}

void InputSequenceStatistics::Reset() {
    acceptedInputs_ = 0;
    rejectedInputs_ = 0;
    _statisticsDict.clear();
}

void InputSequenceStatistics::Awake() {
    // Attached before subscribing, because the manager's state lives in the current typing
    // context.
    TypingContext::Attach(scene());
    InputSequenceManager::OnInputAccepted().Add<&InputSequenceStatistics::HandleInputAccepted>(this);
    InputSequenceManager::OnInputRejected().Add<&InputSequenceStatistics::HandleInputRejected>(this);
}

// Mirrors Awake in reverse: the handlers are removed while the context is still attached.
void InputSequenceStatistics::OnDestroy() {
    InputSequenceManager::OnInputAccepted().RemoveAll(this);
    InputSequenceManager::OnInputRejected().RemoveAll(this);
    TypingContext::Detach(scene());
}

void InputSequenceStatistics::HandleInputAccepted() {
    // The key is the manager's own string, so a character already seen costs no allocation.
    _statisticsDict[InputSequenceManager::LatestProcessedInput()].RecordAcceptedInput();
    ++acceptedInputs_;
}

void InputSequenceStatistics::HandleInputRejected() {
    _statisticsDict[InputSequenceManager::LatestProcessedInput()].RecordRejectedInput();
    ++rejectedInputs_;
}

}  // namespace Wordloom
