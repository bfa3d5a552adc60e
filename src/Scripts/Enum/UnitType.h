#pragma once
// Whether a racer is the player's hero or a rival.
// Data files and saves depend on these numbers: never renumber a value.

#include <array>
#include <string_view>
#include <utility>

#include "Scripts/Enum/EnumNames.h"

namespace Assets::Scripts::Enum {

enum class UnitType : int {
    Enemy = 0,
    Player = 1,
};

template <>
struct EnumNames<UnitType> {
    static constexpr std::array<std::pair<UnitType, std::string_view>, 2> table{{
        {UnitType::Enemy, "Enemy"},
        {UnitType::Player, "Player"},
    }};
};

}  // namespace Assets::Scripts::Enum
