#pragma once
// How a hero slot of a receiver picks its hero.
// Data files depend on these numbers: never renumber a value.

namespace Assets::Scripts::Enum {

enum class SkinProperty : int {
    Custom = 0,         // the first hero of the slot's list
    Actual = 1,         // the player's chosen hero
    RandomBetween = 2,  // one of the slot's list, drawn uniformly
    Random = 3,         // any free hero of the pool
    Definite = 4,       // the hero at the slot's index in the announcement's hero list
};

}  // namespace Assets::Scripts::Enum
