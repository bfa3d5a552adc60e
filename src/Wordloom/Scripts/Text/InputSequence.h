#pragma once
// One text that the player types character by character. It knows its progress, judges each offered
// character against the next required one and announces every change through seven events, each passing
// the sequence itself.
//
// A sequence does not register itself: it is typeable only once a caller hands it to
// InputSequenceManager::RegisterSequence (or targets it directly). While it is live, its per-frame step
// pumps the manager's dispatch (once per frame however many sequences call it); its destruction
// unregisters it.
//
// Texts are UTF-16; progress and lengths count code units. An index at or past the end of the text has no
// required character, so a completed or empty sequence accepts nothing and rejects every character.

#include <string>
#include <string_view>
#include <vector>

#include "Engine/Component.h"
#include "Wordloom/Scripts/Keyboard/WLM_Input.h"
#include "Wordloom/Scripts/Util/Action.h"

namespace Wordloom {

class InputSequence final : public Engine::Component {
public:
    // Authored
    std::u16string _text = u"!!!CHANGE!!!";
    int _progress = 0;
    bool _isCaseSensitive = false;
    bool _optionalWhiteSpace = false;  // white space may be skipped; texts are trimmed on assignment

    Action<InputSequence&> OnCompletedAction;
    Action<InputSequence&> OnInputAcceptedAction;
    Action<InputSequence&> OnInputRejectedAction;
    Action<InputSequence&> OnRemovalAction;
    Action<InputSequence&> OnTargetedAction;
    Action<InputSequence&> OnTextUpdatedAction;
    Action<InputSequence&> OnUntargetedAction;

    // The strings that would be accepted at the current progress; rebuilt when the progress moved.
    const std::vector<std::u16string>& AcceptableInputs();
    [[nodiscard]] std::u16string_view CompletedText() const;
    [[nodiscard]] std::u16string_view RemainingText() const;
    [[nodiscard]] bool IsCaseSensitive() const { return _isCaseSensitive; }
    // Both switches change what the acceptable-input cache holds, so they drop it.
    void IsCaseSensitive(bool value) {
        _isCaseSensitive = value;
        _progressForAcceptableInputs = -1;
    }
    [[nodiscard]] bool OptionalWhiteSpace() const { return _optionalWhiteSpace; }
    void OptionalWhiteSpace(bool value) {
        _optionalWhiteSpace = value;
        _progressForAcceptableInputs = -1;
    }
    [[nodiscard]] bool IsCompleted() const;
    [[nodiscard]] bool IsTargeted() const { return isTargeted_; }
    [[nodiscard]] const std::u16string& LastProcessedInput() const { return lastProcessedInput_; }
    [[nodiscard]] int Progress() const { return _progress; }
    [[nodiscard]] const std::u16string& TextToInput() const { return _text; }
    // Assigns a new text and restarts typing (progress 0, OnTextUpdatedAction); registration, targeting
    // and subscribers stay as they are.
    void TextToInput(std::u16string_view text) { SetText(text); }

    // Whether `input` matches one of AcceptableInputs. Never changes the sequence.
    bool DoesAcceptInput(std::u16string_view input);
    // The same for a character prepared once (the manager offers one character to many sequences).
    bool DoesAcceptInput(const WLM_Input::InputKey& input);
    // Judges one character: advances and raises text-updated, accepted (and completed), or raises rejected.
    bool ReceiveInput(std::u16string_view input);
    void Target();
    void Untarget();
    // Raises OnRemovalAction, then destroys the sequence's object.
    void Remove();
    void ResetProgress();
    // The editor's validation step after a field edit: applies a changed text, keeps the progress within
    // the text and announces the text.
    void OnValidate();

    // A sequence registered before it ever woke gets no OnDestroy; freeing it still takes it out.
    ~InputSequence() override;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SetText(std::u16string_view text);
    // The progress as a length within the text (an authored progress may lie outside it).
    [[nodiscard]] std::size_t TypedLength() const;
    [[nodiscard]] bool DoesMatchAtIndex(std::u16string_view input, int index) const;
    // The one-character string at `index`; empty (matching nothing) at or past the end.
    [[nodiscard]] std::u16string_view RequiredInputByIndex(int index) const;
    [[nodiscard]] int NextNonWhitespaceIndex() const;
    void EvaluateAcceptableInputs();
    void AddAcceptable(std::u16string_view input);

    std::vector<std::u16string> _acceptableInputs;
    std::vector<WLM_Input::InputKey> acceptableKeys_;  // one per acceptable input; built with the cache
    int _progressForAcceptableInputs = -1;
    std::u16string _previousText;
    bool isTargeted_ = false;
    std::u16string lastProcessedInput_;
};

}  // namespace Wordloom
