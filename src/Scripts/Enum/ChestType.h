#pragma once
// The two kinds of chest of the chest room.
// Data files and saves depend on these numbers: never renumber a value.

#include <array>
#include <string_view>
#include <utility>

#include "Scripts/Enum/EnumNames.h"

namespace Assets::Scripts::Enum {

enum class ChestType : int {
    Simple = 0,  // coins
    Rare = 1,    // the offered hero
};

template <>
struct EnumNames<ChestType> {
    static constexpr std::array<std::pair<ChestType, std::string_view>, 2> table{{
        {ChestType::Simple, "Simple"},
        {ChestType::Rare, "Rare"},
    }};
};

}  // namespace Assets::Scripts::Enum
