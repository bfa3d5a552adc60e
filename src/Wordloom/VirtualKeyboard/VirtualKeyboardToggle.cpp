/*
 * Switches the keyboard's object on a button press and restores the stored choice at wake,
 * treating a missing store as hidden.
 */
#include "Wordloom/VirtualKeyboard/VirtualKeyboardToggle.h"

#include "Engine/GameObject.h"
#include "Engine/Scene.h"
#include "Engine/Storage/PreferenceStore.h"
#include "Engine/UI/Selectable.h"

namespace Wordloom {

void VirtualKeyboardToggle::Toggle() {
    DeselectUI();
    if (!_keyboardObject) return;
    _keyboardObject->SetActive(!_keyboardObject->activeInHierarchy());
    // The state is read back after the switch, so the stored value is the one in effect, not the
    // one requested.
    if (_preferences) _preferences->SetInt(PREFERENCE_KEY, _keyboardObject->activeInHierarchy() ? 1 : 0);
}

void VirtualKeyboardToggle::DeselectUI() {
    if (auto* selection = Engine::UiSelection::Of(scene())) selection->Clear();
}

void VirtualKeyboardToggle::Awake() {
    const int shown = _preferences ? _preferences->GetInt(PREFERENCE_KEY, 0) : 0;
    if (_keyboardObject) _keyboardObject->SetActive(shown != 0);
}

}  // namespace Wordloom
