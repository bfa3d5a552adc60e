#pragma once
// The typing engine's registry and dispatcher. It keeps the registered sequences in registration order
// and the targeted list (at most one in practice). Once per frame it takes the frame's characters from
// WLM_Input and hands them one by one to the target; with nothing targeted, the first registered sequence
// that accepts the character becomes the target. Completing a sequence unregisters it.
//
// Handlers of the three events run synchronously inside the dispatch and may register, unregister, target
// and assign texts; the dispatch works on a copy of the targeted list for that reason. They read
// LatestProcessedInput for the character. Components that subscribe remove their handlers when destroyed.
//
// State lives in TypingContext::Current().registry.

#include <string>
#include <string_view>
#include <vector>

#include "Wordloom/Scripts/Util/Action.h"

namespace Wordloom {

class InputSequence;

class InputSequenceManager {
public:
    InputSequenceManager() = delete;

    // Appends the sequence unless it is registered already; neither targets nor changes it.
    static void RegisterSequence(InputSequence& sequence);
    // Takes the sequence out of both lists. No event; IsTargeted is left as it is.
    static void UnregisterSequence(InputSequence& sequence);
    // Makes the sequence the only target (untargeting the current one through Untarget). Does not set the
    // sequence's flag nor raise its event, and does not need it registered.
    static void TargetSequence(InputSequence& sequence);
    static void UntargetSequence(InputSequence& sequence);
    // Untarget() on every targeted sequence.
    static void ClearTargetedSequences();
    // Empties both lists at once, without events; flags and subscriptions stay.
    static void RemoveAllSequences();
    // The frame pump: dispatches this frame's characters the first time it is called in a frame.
    static void ProcessInput();

    // The acceptable inputs of the targeted sequences, or of every registered one when none is targeted,
    // in list order with duplicates kept.
    [[nodiscard]] static std::vector<std::u16string> AcceptableInputs();
    [[nodiscard]] static const std::u16string& LatestProcessedInput();
    [[nodiscard]] static int SequenceCount();
    // A new array with the registered sequences in registration order.
    [[nodiscard]] static std::vector<InputSequence*> Sequences();
    // The live targeted list, for reading only.
    [[nodiscard]] static const std::vector<InputSequence*>& TargetedSequences();

    static Action<>& OnInputAccepted();
    static Action<>& OnInputRejected();
    static Action<>& OnSequenceCompleted();

private:
    static void UpdateInput();
    static void AttemptToTargetASequence(std::u16string_view input);
    static bool SendInputToSequence(std::u16string_view input, InputSequence& sequence);
    static void CompleteSequence(InputSequence& sequence);
};

}  // namespace Wordloom
