#pragma once
// The position of a round in a battle.
// Data files and saves depend on these numbers: never renumber a value.

namespace Assets::Scripts::Enum {

enum class RoundInfoEnum : int {
    FirstBattleRound = 0,
    IntermediateRound = 1,
    LastBattleRound = 2,
};

}  // namespace Assets::Scripts::Enum
