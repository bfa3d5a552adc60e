#pragma once
// What a state or typing mode announces. There is no value 2.
// Data files and saves depend on these numbers: never renumber a value.

namespace Assets::Scripts::Enum {

enum class LevelManagerEvents : int {
    OnWinStateLoaded = 0,
    OnSetupStateLoaded = 1,
    OnUnitMoved = 3,
    OnStartStateLoaded = 4,
    OnCloseStateLoaded = 5,
    OnPlayerFinishedRound = 6,
    OnEnemyFinished = 7,
    OnPlayerFinishedBattle = 8,
    OnStateCreated = 9,
    OnFailStateLoaded = 10,
    OnBattleStarted = 11,
    OnInteractedSuccessfuly = 12,
    OnInteractedInSuccessfully = 13,
    OnItemSelecte = 14,
};

}  // namespace Assets::Scripts::Enum
