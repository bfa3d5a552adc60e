/*
 * Polls a touch keyboard and feeds the last character of its text to WLM_Input. _keyboard records
 * whether the latest opening succeeded and gates both polling and the height, while lastText_
 * makes an unchanged text count once. The opener button and outside callers share EnableKeyBoard,
 * which opens first and announces afterwards.
 */
#include "Scripts/NativeKeyBoard.h"

#include "Engine/GameObject.h"
#include "Engine/Platform/TouchKeyboard.h"
#include "Engine/Scene.h"
#include "Engine/Text/Utf.h"
#include "Engine/UI/Button.h"
#include "Wordloom/Scripts/Keyboard/WLM_Input.h"

namespace Assets::Scripts {

namespace {
Engine::TouchKeyboardSettings DeviceKeyboardSettings() {
    Engine::TouchKeyboardSettings s;
    s.text = "";
    s.type = Engine::TouchKeyboardType::OneTimeCode;
    s.autocorrection = false;
    s.multiline = false;
    s.secure = true;
    s.alert = false;
    s.placeholder = "";
    return s;
}
}  // namespace

std::u16string NativeKeyBoard::LastCharacter(std::string_view utf8) {
    const std::u16string text = Engine::Text::ToUtf16(utf8);
    if (text.empty()) return {};
    const std::size_t n = text.size();
    const char16_t last = text[n - 1];
    // A low surrogate after a high one forms a single character, so both units are returned: for
    // the letter a followed by U+1F600 the units are 0061 D83D DE00, and the result is D83D DE00.
    // An unpaired surrogate comes back alone.
    if (n >= 2 && last >= 0xDC00 && last <= 0xDFFF && text[n - 2] >= 0xD800 && text[n - 2] <= 0xDBFF)
        return text.substr(n - 2);
    return text.substr(n - 1);
}

NativeKeyBoard::Listener::Result NativeKeyBoard::RequireUpdate(const Listener::Packer& /*args*/) {}

bool NativeKeyBoard::OpenDeviceKeyboard() {
    _keyboard = _touchKeyboard && _touchKeyboard->Open(DeviceKeyboardSettings());
    lastText_.clear();  // a fresh keyboard starts empty, so its first character is a change
    return _keyboard;
}

void NativeKeyBoard::EnableKeyBoard(bool isEnable) {
    if (_keyboardOpener) _keyboardOpener->gameObject().SetActive(isEnable);
    if (!isEnable) {
        if (_touchKeyboard) _touchKeyboard->Close();
        return;
    }
    // Opening comes before the height is read, because GetKeyboardHeight depends on _keyboard. A
    // failed opening is still announced, with height 0.
    OpenDeviceKeyboard();
    Announcer::Packer args;
    args.Event = Enum::InputEvent::OnInputSystemOpened;
    args.Sender = GetKeyboardHeight();
    RaiseOnTriggered(args);
}

float NativeKeyBoard::GetKeyboardHeight() const {
    return _keyboard && _touchKeyboard ? _touchKeyboard->Area().size.y : 0.0f;
}

void NativeKeyBoard::Awake() {
    // The button never calls a listener that has been destroyed, so the handler needs no removal.
    if (_keyboardOpener) _keyboardOpener->onClick.AddListener(this, [this] { EnableKeyBoard(true); });
    if (_touchKeyboard) {
        _touchKeyboard->SetHideInput(true);
        OpenDeviceKeyboard();
        // Closing does not reset _keyboard, so HasKeyboard() tells that the last opening
        // succeeded, not that the keyboard is on screen.
        _touchKeyboard->Close();
    }
}

void NativeKeyBoard::FixedUpdate() {
    if (!_keyboard || !_touchKeyboard || !scene().input().PointerHeld()) return;
    if (_touchKeyboard->Status() != Engine::TouchKeyboardStatus::Done) return;
    std::string text = _touchKeyboard->Text();
    // The whole text is compared, not just its last character, so a doubled letter still counts:
    // going from a to aa is a change.
    if (text == lastText_) return;
    lastText_ = std::move(text);
    if (!lastText_.empty()) Wordloom::WLM_Input::AddInput(LastCharacter(lastText_));
}

}  // namespace Assets::Scripts
