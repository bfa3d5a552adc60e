#pragma once
// Drives the device's own touch keyboard (kept with its text box hidden) and passes its last character to
// the typing engine. The opener button brings the keyboard up; an opening is announced with the height of
// the screen area the keyboard covers as sender.
//
// Characters are read at the fixed steps while the pointer is held and the keyboard reports "done": a change
// of the keyboard's text injects its last character once (a deletion injects the character that is then
// last); an unchanged text injects nothing, however many steps pass. A keyboard that could not be opened
// (the desktop has none) does nothing.

#include <string>
#include <string_view>

#include "Corvel/Legacy/DI/InterfaceDependencyInjection.h"
#include "Corvel/Legacy/EventSystems/Publisher.h"
#include "Scripts/Enum/GameManagerEvents.h"
#include "Scripts/Enum/InputEvent.h"
#include "Scripts/Enum/InputSystem.h"

namespace Engine {
class Button;
class ITouchKeyboard;
}  // namespace Engine

namespace Assets::Scripts {

class NativeKeyBoard : public Corvel::DI::InterfaceDependencyInjection<Enum::GameManagerEvents>,
                       public Corvel::EventSystems::Publisher<float, Enum::InputEvent> {
public:
    using Listener = Corvel::DI::InterfaceDependencyInjection<Enum::GameManagerEvents>;
    using Announcer = Corvel::EventSystems::Publisher<float, Enum::InputEvent>;

    // Authored
    Enum::InputSystem _inputType = Enum::InputSystem::Keyboard;  // not read
    Engine::Button* _keyboardOpener = nullptr;
    Engine::ITouchKeyboard* _touchKeyboard = nullptr;  // the platform's service; outlives the scene

    Listener::Result RequireUpdate(const Listener::Packer& args) override;
    // Shows or hides the opener; true opens the device keyboard and announces OnInputSystemOpened, false
    // closes it.
    void EnableKeyBoard(bool isEnable);
    // The height of the screen area the device keyboard covers (0 while it is closed or missing).
    [[nodiscard]] float GetKeyboardHeight() const;
    [[nodiscard]] bool HasKeyboard() const { return _keyboard; }

    // The last character of a UTF-8 text as UTF-16 (two code units outside the Basic Multilingual Plane);
    // empty for an empty text.
    [[nodiscard]] static std::u16string LastCharacter(std::string_view utf8);

    void Awake() override;
    void FixedUpdate() override;

private:
    bool OpenDeviceKeyboard();

    bool _keyboard = false;  // a device keyboard was opened and is the one read
    std::string lastText_;   // the keyboard's text at the last read
};

}  // namespace Assets::Scripts
