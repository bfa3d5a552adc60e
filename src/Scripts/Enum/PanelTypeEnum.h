#pragma once
// The panels of the user interface.
// Data files and saves depend on these numbers: never renumber a value.

namespace Assets::Scripts::Enum {

enum class PanelTypeEnum : int {
    Default = 0,
    Main = 1,
    Win = 2,
    Loose = 3,
    Game = 4,
    Shop = 5,
    Lobby = 6,
    Settings = 7,
    Interstitial = 8,
    Store = 9,
    Leaderboard = 10,
    Results = 11,
};

}  // namespace Assets::Scripts::Enum
