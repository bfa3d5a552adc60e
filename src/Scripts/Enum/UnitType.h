#pragma once
// Whether a racer is the player's hero or a rival.
// Data files and saves depend on these numbers: never renumber a value.

namespace Assets::Scripts::Enum {

enum class UnitType : int {
    Enemy = 0,
    Player = 1,
};

}  // namespace Assets::Scripts::Enum
