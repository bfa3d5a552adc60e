#pragma once
// A button: a player's click raises onClick.

#include "Engine/UI/CallbackList.h"
#include "Engine/UI/Selectable.h"

namespace Engine {

// What a key does to a button of the panel on top: Return presses the Submit button, Escape the Cancel one,
// and both press a Close button (the one button of a notice). The last such button drawn wins, so a pop-up
// over its panel takes the keys.
enum class ButtonRole { Normal, Submit, Cancel, Close };

class Button : public Selectable {
public:
    // Authored
    ButtonRole role = ButtonRole::Normal;

    CallbackList<> onClick;

    // A player's click: raises onClick when the button is usable; returns whether it did.
    bool Click();
};

}  // namespace Engine
