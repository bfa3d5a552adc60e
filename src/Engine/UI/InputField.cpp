/*
 * Edits a line of UTF-8 text with a caret kept as a byte offset. The setters replace the whole
 * text through Apply, while typing and Backspace edit at the caret and are refused when the field
 * is not interactable. Both paths store the text and caret before raising onValueChanged, so a
 * handler reads the new state.
 */
#include "Engine/UI/InputField.h"

#include "Engine/UI/Utf8.h"

namespace Engine {

void InputField::SetText(std::string_view text) { Apply(std::string(text), true); }
void InputField::SetTextWithoutNotify(std::string_view text) { Apply(std::string(text), false); }

void InputField::Apply(std::string text, bool notify) {
    if (characterLimit > 0) text = Utf8::Truncate(text, static_cast<std::size_t>(characterLimit));
    caret_ = static_cast<int>(text.size());
    // Setting the same text still moves the caret to the end, but notifies nobody.
    if (text == text_) return;
    text_ = std::move(text);
    if (notify) onValueChanged.Invoke(text_);
}

bool InputField::TypeCharacter(char32_t ch) {
    if (!IsInteractable() || ch == 0) return false;
    if (characterLimit > 0 && Utf8::CountCodePoints(text_) >= static_cast<std::size_t>(characterLimit)) return false;
    std::string text = text_;
    int caret = caret_;
    // The validator works on copies, so a refusal leaves the field untouched.
    if (validator) {
        if (validator->Validate(text, caret, ch) == 0) return false;
    } else {
        const std::string encoded = Utf8::Encode(ch);
        text.insert(static_cast<std::size_t>(caret), encoded);
        // The caret counts bytes: typing a two-byte character moves it by 2.
        caret += static_cast<int>(encoded.size());
    }
    if (caret < 0 || static_cast<std::size_t>(caret) > text.size()) caret = static_cast<int>(text.size());
    caret_ = caret;
    if (text != text_) {
        text_ = std::move(text);
        onValueChanged.Invoke(text_);
    }
    return true;
}

bool InputField::TypeText(std::string_view utf8) {
    bool any = false;
    // TypeCharacter stands before || so that it still runs after an earlier character was
    // accepted.
    for (char32_t ch : Utf8::Decode(utf8)) any = TypeCharacter(ch) || any;
    return any;
}

bool InputField::Backspace() {
    if (!IsInteractable() || caret_ <= 0) return false;
    const std::size_t start = Utf8::PreviousBoundary(text_, static_cast<std::size_t>(caret_));
    text_.erase(start, static_cast<std::size_t>(caret_) - start);
    caret_ = static_cast<int>(start);
    onValueChanged.Invoke(text_);
    return true;
}

void InputField::EndEdit() {
    if (!IsLive()) return;
    onEndEdit.Invoke(text_);
}

}  // namespace Engine
