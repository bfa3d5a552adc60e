#pragma once
// A button: a player's click raises onClick.

#include "Engine/UI/CallbackList.h"
#include "Engine/UI/Selectable.h"

namespace Engine {

class Button : public Selectable {
public:
    CallbackList<> onClick;

    // A player's click: raises onClick when the button is usable; returns whether it did.
    bool Click();
};

}  // namespace Engine
