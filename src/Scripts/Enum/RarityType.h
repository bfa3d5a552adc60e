#pragma once
// How rare a hero is in the shop.
// Data files and saves depend on these numbers: never renumber a value.

#include <array>
#include <string_view>
#include <utility>

#include "Scripts/Enum/EnumNames.h"

namespace Assets::Scripts::Enum {

enum class RarityType : int {
    Bonus = 0,
    White = 1,
    Green = 2,
    Blue = 3,
    Violet = 4,
    Gold = 5,
};

template <>
struct EnumNames<RarityType> {
    static constexpr std::array<std::pair<RarityType, std::string_view>, 6> table{{
        {RarityType::Bonus, "Bonus"},
        {RarityType::White, "White"},
        {RarityType::Green, "Green"},
        {RarityType::Blue, "Blue"},
        {RarityType::Violet, "Violet"},
        {RarityType::Gold, "Gold"},
    }};
};

}  // namespace Assets::Scripts::Enum
