#pragma once
// Lights the painted key of a character typed on the physical keyboard: every frame, each character of the
// frame's typed text gives the pressed look (for the key's usual press time) to every key of the keyboard
// that types that character in any of its layers. Nothing is injected: the character already reached the
// typing engine through the frame's typed text.

#include "Engine/Component.h"

namespace Wordloom {

class VirtualKeyboard;

class VirtualKeyboardHighlighter final : public Engine::Component {
public:
    // Authored
    VirtualKeyboard* _keyboard = nullptr;  // outlives this component (same object in the game scene)

    void Update() override;
};

}  // namespace Wordloom
