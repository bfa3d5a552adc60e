#pragma once
// The one bridge between the typing engine and the typing mode that runs. A mode hands it the texts of its
// round in typing order; the bridge makes them typeable one at a time (registered and targeted in the
// sequence manager) and turns the engine's three static events into four events that the mode hooks:
//
//   InputAcceptedAction           a character of the current text was accepted
//   InputRejectedAction           a character was rejected
//   InputSequenceCompletedAction  the current text was completed and unregistered
//   InputEndAction                RegisterNextSequence found no further text
//
// For the character that completes a text the mode hears Accepted (GetProgress already equals the length),
// then Completed; a mode that types several texts calls RegisterNextSequence from its Completed handler, so
// the next text is registered before the sequence manager finishes that frame and the frame's remaining
// characters go to it. The end-of-frame reset that every registration starts then puts the current text
// back at progress 0, so those characters count for nothing.
//
// Lifetime: the bridge lives as long as the scene. It adds its handlers to the typing engine's static events
// when it wakes and removes them when it is destroyed. Handlers of the four events are (target, operation)
// pairs; a mode removes its own when it closes (RemoveAll(this)). The texts belong to the mode; a text that
// has been destroyed reads as gone (no progress, length 0).

#include <vector>

#include "Engine/Component.h"
#include "Engine/Ref.h"
#include "Engine/Routine.h"
#include "Wordloom/Scripts/Text/InputSequence.h"
#include "Wordloom/Scripts/Util/Action.h"

namespace Assets::Scripts::Managers {

class InputTextManager : public Engine::Component {
public:
    Wordloom::Action<> InputAcceptedAction;
    Wordloom::Action<> InputRejectedAction;
    Wordloom::Action<> InputSequenceCompletedAction;
    Wordloom::Action<> InputEndAction;

    // Starts a round's typing: clears the sequence manager, takes the list and registers its first text.
    // An empty list registers nothing (and leaves the sequence manager cleared).
    void InitSequence(const std::vector<Wordloom::InputSequence*>& inputSequences);
    // Moves on to the next text, or raises InputEndAction after the last one.
    void RegisterNextSequence();
    // Progress of the current text (0 with none).
    [[nodiscard]] int GetProgress() const;
    // Length of the text at the current index; 0 after the last text or with none.
    [[nodiscard]] int GetSequenceLength() const;
    // Forwards to the sequence manager.
    void RemoveAllSequences();

    [[nodiscard]] int CurrentSequenceIndex() const { return _currentSequenceIndex; }
    [[nodiscard]] Wordloom::InputSequence* CurrentSequence() const { return _currentInputSequence.Get(); }
    // How many texts have been registered so far: a view tells a new registration from the last round's.
    [[nodiscard]] int RegisteredCount() const { return _registeredCount; }

    void Awake() override;
    void OnDestroy() override;

private:
    void RegisterInput(Wordloom::InputSequence& sequence);
    Engine::Routine ResetProgressAtEndOfFrame();

    void OnManagerInputAccepted();
    void OnManagerSequenceCompleted();
    void OnManagerInputRejected();

    std::vector<Engine::Ref<Wordloom::InputSequence>> _inputSequences;
    Engine::Ref<Wordloom::InputSequence> _currentInputSequence;
    int _currentSequenceIndex = 0;
    int _registeredCount = 0;
};

}  // namespace Assets::Scripts::Managers
