/*
 * Judges typed characters against one text and raises events as the typing moves on. ReceiveInput
 * compares a character with the one required at _progress, advances on a match and announces the
 * outcome, while SetText is the single place that assigns a text and restarts. The strings
 * acceptable at the current progress are cached, so the manager can ask many sequences about one
 * character cheaply. Targeting and registration live in InputSequenceManager, which this class
 * calls when it is targeted, untargeted or torn down.
 */
#include "Wordloom/Scripts/Text/InputSequence.h"

#include <algorithm>

#include "Engine/GameObject.h"
#include "Engine/Scene.h"
#include "Engine/Text/Unicode.h"
#include "Wordloom/Scripts/Keyboard/WLM_Input.h"
#include "Wordloom/Scripts/Text/InputSequenceManager.h"
#include "Wordloom/Scripts/Util/TypingContext.h"

namespace Wordloom {

const std::vector<std::u16string>& InputSequence::AcceptableInputs() {
    // The cache is keyed by the progress it was built for; -1 marks it stale.
    if (_progress != _progressForAcceptableInputs) EvaluateAcceptableInputs();
    return _acceptableInputs;
}

std::u16string_view InputSequence::CompletedText() const { return std::u16string_view(_text).substr(0, TypedLength()); }

std::u16string_view InputSequence::RemainingText() const { return std::u16string_view(_text).substr(TypedLength()); }

// Clamping keeps both substr calls in range: for "abc", a progress of 5 gives 3 and a progress of
// -2 gives 0.
std::size_t InputSequence::TypedLength() const {
    return static_cast<std::size_t>(std::clamp(_progress, 0, static_cast<int>(_text.size())));
}

// An empty text counts as completed at progress 0.
bool InputSequence::IsCompleted() const { return _progress >= static_cast<int>(_text.size()); }

bool InputSequence::DoesAcceptInput(std::u16string_view input) { return DoesAcceptInput(WLM_Input::MakeKey(input)); }

bool InputSequence::DoesAcceptInput(const WLM_Input::InputKey& input) {
    if (_progress != _progressForAcceptableInputs) EvaluateAcceptableInputs();
    for (const WLM_Input::InputKey& acceptable : acceptableKeys_)
        if (WLM_Input::AreInputEqual(input, acceptable, _isCaseSensitive)) return true;
    return false;
}

// Progress moves before any event is raised, so handlers read the new state. The character is
// recorded even when it is then rejected.
bool InputSequence::ReceiveInput(std::u16string_view input) {
    lastProcessedInput_.assign(input);
    int index = _progress;
    // The character at _progress is tried first, so a typed space still matches a due space. Only
    // on a mismatch is white space skipped: in "a b" at progress 1, "b" fails at index 1, matches
    // at index 2 and moves progress to 3.
    if (_optionalWhiteSpace && !DoesMatchAtIndex(input, index)) index = NextNonWhitespaceIndex();
    if (DoesMatchAtIndex(input, index)) {
        _progress = index + 1;
        OnTextUpdatedAction.Invoke(*this);
        OnInputAcceptedAction.Invoke(*this);
        // Tested after the handlers above have run, so a handler that assigns a new, non-empty
        // text prevents the completed event.
        if (IsCompleted()) OnCompletedAction.Invoke(*this);
        return true;
    }
    OnInputRejectedAction.Invoke(*this);
    return false;
}

// The manager untargets the sequence targeted before, so its untargeted event comes ahead of this
// targeted event. For a registered sequence the event calls TargetSequence again, which returns
// early because the sequence is already listed.
void InputSequence::Target() {
    InputSequenceManager::TargetSequence(*this);
    isTargeted_ = true;
    OnTargetedAction.Invoke(*this);
}

void InputSequence::Untarget() {
    InputSequenceManager::UntargetSequence(*this);
    isTargeted_ = false;
    OnUntargetedAction.Invoke(*this);
}

// Handlers run while the object still exists; for a registered sequence one of them is the
// manager's unregistering.
void InputSequence::Remove() {
    OnRemovalAction.Invoke(*this);
    scene().Destroy(gameObject());
}

void InputSequence::ResetProgress() { SetText(_text); }

void InputSequence::OnValidate() {
    // Saved because SetText resets progress to 0.
    const int progress = _progress;
    if (_previousText != _text) SetText(_text);
    // An empty text has no last index; keep progress at 0 rather than -1.
    const int last = std::max(0, static_cast<int>(_text.size()) - 1);
    _progress = std::clamp(progress, 0, last);
    OnTextUpdatedAction.Invoke(*this);
}

InputSequence::~InputSequence() { InputSequenceManager::UnregisterSequence(*this); }

void InputSequence::Awake() { TypingContext::Attach(scene()); }

void InputSequence::Update() { InputSequenceManager::ProcessInput(); }

void InputSequence::OnDestroy() {
    // The manager finds its lists through the current TypingContext, so the sequence leaves them
    // before detaching.
    InputSequenceManager::UnregisterSequence(*this);
    TypingContext::Detach(scene());
}

void InputSequence::SetText(std::u16string_view text) {
    _previousText = _text;
    // assign() copes with `text` viewing _text, and reuses its buffer.
    _text.assign(_optionalWhiteSpace ? Engine::Text::TrimView(text) : text);
    _progress = 0;
    // Needed even when progress was already 0, since the cache would otherwise still describe the
    // old text.
    _progressForAcceptableInputs = -1;
    OnTextUpdatedAction.Invoke(*this);
}

bool InputSequence::DoesMatchAtIndex(std::u16string_view input, int index) const {
    const std::u16string_view required = RequiredInputByIndex(index);
    if (required.empty()) return false;  // nothing is due past the end of the text
    return WLM_Input::AreInputEqual(required, input, _isCaseSensitive);
}

std::u16string_view InputSequence::RequiredInputByIndex(int index) const {
    if (index < 0 || index >= static_cast<int>(_text.size())) return {};
    return std::u16string_view(_text).substr(static_cast<std::size_t>(index), 1);
}

// Returns the text length when only white space remains; no character is required there, so
// nothing matches.
int InputSequence::NextNonWhitespaceIndex() const {
    const int length = static_cast<int>(_text.size());
    int index = std::max(_progress, 0);
    // The bound is checked before the character is read.
    while (index < length && WLM_Input::IsWhitespace(RequiredInputByIndex(index))) ++index;
    return index;
}

void InputSequence::AddAcceptable(std::u16string_view input) {
    if (input.empty()) return;
    for (const std::u16string& a : _acceptableInputs)
        if (a == input) return;
    _acceptableInputs.emplace_back(input);
}

void InputSequence::EvaluateAcceptableInputs() {
    _progressForAcceptableInputs = _progress;
    _acceptableInputs.clear();
    AddAcceptable(RequiredInputByIndex(_progress));
    if (_optionalWhiteSpace) AddAcceptable(RequiredInputByIndex(NextNonWhitespaceIndex()));
    if (!_isCaseSensitive) {
        // The count is fixed before variants are appended, so only the original entries are
        // folded. For "a b" at progress 1 with optional white space the list becomes " ", "b",
        // "B", as AddAcceptable drops duplicates.
        const std::size_t n = _acceptableInputs.size();
        for (std::size_t i = 0; i < n; ++i) {
            // Copy first: adding may reallocate the vector under a reference.
            const std::u16string original = _acceptableInputs[i];
            AddAcceptable(Engine::Text::ToLower(original));
            AddAcceptable(Engine::Text::ToUpper(original));
        }
    }
    // Keys view the cached strings, so they are made once the list has stopped growing.
    acceptableKeys_.clear();
    for (const std::u16string& a : _acceptableInputs) acceptableKeys_.push_back(WLM_Input::MakeKey(a));
}

}  // namespace Wordloom
