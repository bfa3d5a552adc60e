#pragma once
// Shows or hides the keyboard's object and remembers the choice under "_show_keyboard" (an integer, 1 shown,
// 0 hidden). With nothing stored the keyboard starts hidden.

#include <string_view>

#include "Engine/Component.h"

namespace Engine {
class GameObject;
class IPreferenceStore;
}  // namespace Engine

namespace Wordloom {

class VirtualKeyboardToggle final : public Engine::Component {
public:
    static constexpr std::string_view PREFERENCE_KEY = "_show_keyboard";

    // Authored
    Engine::GameObject* _keyboardObject = nullptr;
    Engine::IPreferenceStore* _preferences = nullptr;  // the platform's store; outlives the scene

    // Bound to a button: flips the keyboard's object and stores the new choice.
    void Toggle();
    // Clears the UI's current selection, so the toggle button does not stay selected.
    void DeselectUI();

    void Awake() override;
};

}  // namespace Wordloom
