#pragma once
// What the game manager announces.
// Data files and saves depend on these numbers: never renumber a value.

namespace Assets::Scripts::Enum {

enum class GameManagerEvents : int {
    OnGameInitialized = -1,
    OnLevelLoaded = 0,
    OnLevelComplete = 1,
    OnLevelIncreased = 2,
    OnBattleComplete = 3,
    OnLevelFailured = 4,
    OnLevelFinished = 5,
    OnBattleStarted = 6,
    OnLevelStarted = 7,
    OnBattleEnded = 8,
};

}  // namespace Assets::Scripts::Enum
