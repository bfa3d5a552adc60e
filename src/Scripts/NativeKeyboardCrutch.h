#pragma once
// Brings the device keyboard up through a hidden text field: every change of the field's text passes its
// last character to the typing engine (a deletion passes the character that is then last; an empty text
// passes nothing).

#include <string>
#include <string_view>

#include "Corvel/Legacy/DI/InterfaceDependencyInjection.h"
#include "Scripts/Enum/GameManagerEvents.h"
#include "Scripts/Enum/InputSystem.h"

namespace Engine {
class InputField;
class IPlatformClasses;
}  // namespace Engine

namespace Assets::Scripts {

class NativeKeyboardCrutch : public Corvel::DI::InterfaceDependencyInjection<Enum::GameManagerEvents> {
public:
    // The native keyboard plug-in's class and its static method that answers the typed text.
    static constexpr std::string_view KEYBOARD_CLASS = "com.typebattle.keyboard.KeyboardBridge";
    static constexpr std::string_view GET_TEXT_METHOD = "getText";

    // Authored
    Enum::InputSystem _inputType = Enum::InputSystem::Keyboard;  // not read
    Engine::InputField* _keyboardField = nullptr;
    Engine::IPlatformClasses* _platformClasses = nullptr;  // the platform's service; outlives the scene

    Result RequireUpdate(const Packer& args) override;
    // Shows or hides the field; showing also selects it so that the device keyboard comes up.
    void EnableKeyBoard(bool isEnable);
    // The plug-in's text; "" where there is no such plug-in (the desktop).
    [[nodiscard]] std::string GetText();

    void Start() override;

private:
    void OnValueChanged(const std::string& text);
};

}  // namespace Assets::Scripts
