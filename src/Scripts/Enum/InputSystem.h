#pragma once
// Which input a typing round uses: the painted keyboard is shown for Keyboard.
// Data files and saves depend on these numbers: never renumber a value.

#include <array>
#include <string_view>
#include <utility>

#include "Scripts/Enum/EnumNames.h"

namespace Assets::Scripts::Enum {

enum class InputSystem : int {
    None = 0,
    Keyboard = 1,
    Raycast = 2,
};

template <>
struct EnumNames<InputSystem> {
    static constexpr std::array<std::pair<InputSystem, std::string_view>, 3> table{{
        {InputSystem::None, "None"},
        {InputSystem::Keyboard, "Keyboard"},
        {InputSystem::Raycast, "Raycast"},
    }};
};

}  // namespace Assets::Scripts::Enum
