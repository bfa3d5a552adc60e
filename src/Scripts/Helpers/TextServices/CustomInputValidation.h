#pragma once
// The player-name field's validator: only letters of any script, decimal digits and '_' enter the text, one
// typed or pasted code point at a time. Anything else (a space, a hyphen, a dot, markup) is dropped.

#include "Engine/UI/InputField.h"

namespace Assets::Scripts::Helpers::TextServices {

class CustomInputValidation final : public Engine::IInputValidator {
public:
    // Inserts an accepted character at `position` and moves it past the character; returns the character,
    // or 0 when it is refused (text and position untouched). A position outside the text, or inside a
    // character, is first moved to the nearest character boundary at or before it.
    char32_t Validate(std::string& text, int& position, char32_t character) override;
};

}  // namespace Assets::Scripts::Helpers::TextServices
