/*
 * Turns edits of a text field into typing input: Start subscribes to the field's changes, and
 * OnValueChanged forwards a character from each. GetText is separate from that path and asks the
 * platform directly.
 */
#include "Scripts/NativeKeyboardCrutch.h"

#include "Engine/GameObject.h"
#include "Engine/Platform/TouchKeyboard.h"
#include "Engine/UI/InputField.h"
#include "Scripts/NativeKeyBoard.h"
#include "Wordloom/Scripts/Keyboard/WLM_Input.h"

namespace Assets::Scripts {

NativeKeyboardCrutch::Result NativeKeyboardCrutch::RequireUpdate(const Packer& /*args*/) {}

void NativeKeyboardCrutch::EnableKeyBoard(bool isEnable) {
    if (!_keyboardField) return;
    _keyboardField->gameObject().SetActive(isEnable);
    if (isEnable) _keyboardField->Select();
}

std::string NativeKeyboardCrutch::GetText() {
    // A missing service and a call without a value both give an empty string, so callers cannot
    // tell either from empty text.
    if (!_platformClasses) return {};
    return _platformClasses->CallStaticString(KEYBOARD_CLASS, GET_TEXT_METHOD).value_or(std::string());
}

void NativeKeyboardCrutch::Start() {
    if (!_keyboardField) return;
    _keyboardField->onValueChanged.AddListener(this, [this](const std::string& text) { OnValueChanged(text); });
    _keyboardField->keyboardType = static_cast<int>(Engine::TouchKeyboardType::ASCIICapable);
}

// No earlier text is kept, so one change passes at most one character: if a becomes abcd in a
// single change, only d is sent.
void NativeKeyboardCrutch::OnValueChanged(const std::string& text) {
    if (!text.empty()) Wordloom::WLM_Input::AddInput(NativeKeyBoard::LastCharacter(text));
}

}  // namespace Assets::Scripts
