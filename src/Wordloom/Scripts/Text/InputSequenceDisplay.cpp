/*
 * Turns a text and a progress index into one rich-text string for a label. Markup builds both
 * looks as UTF-16 from the typed part, the due character and the rest, and converts the result to
 * UTF-8 at the end. A text update draws the normal look at once, while a rejection starts a
 * routine that draws the mistake look, waits and draws the normal look again. Both handlers stop a
 * running routine first, since its delayed redraw would put older text back on the label.
 */
#include "Wordloom/Scripts/Text/InputSequenceDisplay.h"

#include <algorithm>
#include <cmath>

#include "Engine/Scene.h"
#include "Engine/Text/Utf.h"
#include "Engine/UI/Label.h"
#include "Wordloom/Scripts/Keyboard/WLM_Input.h"
#include "Wordloom/Scripts/Text/InputSequence.h"

namespace Wordloom {

namespace {

constexpr std::u16string_view kOpening = u"<mspace=mspace=40>";
constexpr float kMistakeSeconds = 0.5f;

// The clamp keeps the value within two hex digits. A channel of 0.5 gives 127.5, which lround
// takes away from zero to 128, written as "80".
void AppendHexByte(std::u16string& out, float channel) {
    static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
    const float clamped = std::clamp(channel, 0.0f, 1.0f);
    const int value = static_cast<int>(std::lround(clamped * 255.0f));
    out.push_back(kDigits[(value >> 4) & 0xF]);
    out.push_back(kDigits[value & 0xF]);
}

// The length of the typed part for a progress that may lie outside the text.
std::size_t TypedLength(std::u16string_view text, int startIndex) {
    // The sign is tested before the cast, because a negative index would turn into a huge size and
    // count the whole text as typed.
    return startIndex <= 0 ? 0 : std::min(text.size(), static_cast<std::size_t>(startIndex));
}

}  // namespace

std::u16string InputSequenceDisplay::ColorizeText(std::u16string_view s, Engine::Color color) {
    std::u16string out = u"<color=#";
    AppendHexByte(out, color.r);
    AppendHexByte(out, color.g);
    AppendHexByte(out, color.b);
    AppendHexByte(out, color.a);
    out += u">";
    out += s;
    out += u"</color>";
    return out;
}

std::u16string InputSequenceDisplay::ReplaceSpace(std::u16string_view s) {
    std::u16string out;
    out.reserve(s.size());
    for (const char16_t ch : s) {
        if (ch == u' ') {
            out.push_back(NO_BREAK_SPACE);
            out.push_back(NOSPACE_BREAKABLE);
        } else {
            out.push_back(ch);
        }
    }
    return out;
}

std::u16string InputSequenceDisplay::FormatAsCompleted(std::u16string_view s) const {
    if (_hideCompletedText) return {};
    return ColorizeText(ReplaceSpace(s), _completedColor);
}

// The mark is added before spaces are replaced, and the replacement runs over the tags too, which
// is harmless as they contain no space. With the default settings a due space becomes U+00B7, so
// ReplaceSpace finds nothing left to change.
std::u16string InputSequenceDisplay::FormatAsTargeted(std::u16string_view c) const {
    std::u16string s(c);
    if (_positionIndicator != PositionIndicator::None) {
        std::u16string marked = u"<nobr>";
        marked += c;
        Engine::Text::AppendUtf16(marked, static_cast<char32_t>(_positionIndicator));
        marked += u"</nobr>";
        // Tests the original character, since s may hold tags by now; the zero-width space sits
        // outside the nobr pair so that a line can still break there.
        if (WLM_Input::IsWhitespace(c)) marked.push_back(NOSPACE_BREAKABLE);
        s = std::move(marked);
    }
    if (_spaceReplacement != SpaceReplacement::None) {
        std::u16string replaced;
        for (const char16_t ch : s) {
            if (ch == u' ')
                Engine::Text::AppendUtf16(replaced, static_cast<char32_t>(_spaceReplacement));
            else
                replaced.push_back(ch);
        }
        s = std::move(replaced);
    }
    return ColorizeText(ReplaceSpace(s), _remainingColor);
}

std::u16string InputSequenceDisplay::FormatAsRemaining(std::u16string_view s) const {
    return ColorizeText(ReplaceSpace(s), _remainingColor);
}

// Needs i within the text, which Markup ensures. The position mark and the space replacement are
// not applied here, so a mistaken space becomes a no-break space.
std::u16string InputSequenceDisplay::FormatAsMistake(std::u16string_view text, std::size_t i) const {
    std::u16string mark = ColorizeText(ReplaceSpace(text.substr(i, 1)), _mistakeColor);
    return _underlineMistake ? u"<u>" + mark + u"</u>" : mark;
}

std::string InputSequenceDisplay::Markup(std::u16string_view text, int startIndex, bool mistake) const {
    const std::size_t typed = TypedLength(text, startIndex);
    // Nothing is due at or past the end: the mistake look has no character to show, so both looks agree.
    const bool due = startIndex >= 0 && static_cast<std::size_t>(startIndex) < text.size();
    // For "Example Text" at 4 the parts are "Exam", "p" and "le Text"; at 12 only the typed part
    // is written.
    std::u16string out(kOpening);
    out += FormatAsCompleted(text.substr(0, typed));
    if (due) {
        const auto i = static_cast<std::size_t>(startIndex);
        out += mistake ? FormatAsMistake(text, i) : FormatAsTargeted(text.substr(i, 1));
        if (i + 1 < text.size()) out += FormatAsRemaining(text.substr(i + 1));
    }
    return Engine::Text::ToUtf8(out);
}

std::string InputSequenceDisplay::NormalMarkup(std::u16string_view text, int startIndex) const {
    return Markup(text, startIndex, false);
}

std::string InputSequenceDisplay::MistakeMarkup(std::u16string_view text, int startIndex) const {
    return Markup(text, startIndex, true);
}

bool InputSequenceDisplay::ShowsMistake() const { return scene().routines().IsRunning(_failureHandlingRoutine); }

void InputSequenceDisplay::UpdateText(std::u16string_view text, int startIndex) {
    if (_text) _text->SetText(NormalMarkup(text, startIndex));
}

void InputSequenceDisplay::UpdateTextAsFailure(std::u16string_view text, int startIndex) {
    if (_text) _text->SetText(MistakeMarkup(text, startIndex));
}

// The text is taken by value because the coroutine outlives the call, and a view could dangle once
// the sequence gets another text during the wait.
Engine::Routine InputSequenceDisplay::HandleFailure(std::u16string text, int startIndex, float delay) {
    UpdateTextAsFailure(text, startIndex);
    co_await Engine::Seconds(delay);
    UpdateText(text, startIndex);
}

void InputSequenceDisplay::OnTextUpdated(InputSequence& sequence) {
    StopRoutine(_failureHandlingRoutine);
    _failureHandlingRoutine = {};
    UpdateText(sequence.TextToInput(), sequence.Progress());
}

void InputSequenceDisplay::OnInputRejected(InputSequence& sequence) {
    // A second mistake 0.3 s after the first restarts the wait, so the mistake look lasts 0.8 s in
    // all.
    StopRoutine(_failureHandlingRoutine);
    _failureHandlingRoutine = {};
    // A hidden display (a wall word not yet in turn) has no mistake to show; a routine could not run on it.
    if (!gameObject().activeInHierarchy()) return;
    _failureHandlingRoutine = StartRoutine(HandleFailure(sequence.TextToInput(), sequence.Progress(), kMistakeSeconds));
}

void InputSequenceDisplay::OnValidate() {
    if (_sequence)
        UpdateText(_sequence->TextToInput(), _sequence->Progress());
    else
        UpdateText(u"Example Text", 4);
}

void InputSequenceDisplay::Awake() {
    if (!_sequence) return;
    _sequence->OnTextUpdatedAction.Add<&InputSequenceDisplay::OnTextUpdated>(this);
    _sequence->OnInputRejectedAction.Add<&InputSequenceDisplay::OnInputRejected>(this);
    // Remembered apart from the public _sequence field, so that OnDestroy removes the handlers
    // from the sequence that holds them even if the field has changed since.
    subscribedTo_ = _sequence;
}

void InputSequenceDisplay::OnDestroy() {
    if (auto* sequence = subscribedTo_.GetUnlessFreed()) {
        sequence->OnTextUpdatedAction.RemoveAll(this);
        sequence->OnInputRejectedAction.RemoveAll(this);
    }
}

}  // namespace Wordloom
