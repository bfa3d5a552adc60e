#pragma once
// How rare a hero is in the shop.
// Data files and saves depend on these numbers: never renumber a value.

namespace Assets::Scripts::Enum {

enum class RarityType : int {
    Bonus = 0,
    White = 1,
    Green = 2,
    Blue = 3,
    Violet = 4,
    Gold = 5,
};

}  // namespace Assets::Scripts::Enum
