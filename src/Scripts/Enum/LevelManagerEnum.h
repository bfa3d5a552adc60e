#pragma once
// The keys of the game's states: the screens and the typing modes.
// Data files and saves depend on these numbers: never renumber a value.

namespace Assets::Scripts::Enum {

enum class LevelManagerEnum : int {
    MainMenu = -1,
    Default = 0,
    KeyDash = 1,
    RunWithObstacles = 2,
    TypeWritter = 3,
    BattleRoyale = 4,
    TypeAndThrow = 5,
    Shop = 6,
    FakeLobby = 7,
    Settings = 8,
    Transition = 9,
    BattleWin = 10,
    TowerType = 11,
    WordOrder = 12,
    Results = 13,
};

}  // namespace Assets::Scripts::Enum
