#pragma once
// The events that achievements count; also the events of purse changes.
// Data files and saves depend on these numbers: never renumber a value.

namespace Assets::Scripts::Enum {

enum class InteractionEvents : int {
    Default = -1,
    OnCoinResourceUpdated = 0,
    OnBearResourceUpdated = 1,
    OnBunnyResourceUpdated = 2,
    OnPersonResourceUpdated = 3,
    OnCatResourceUpdated = 4,
    OnClownEscaped = 5,
    OnGrannyEscaped = 6,
    OnAdvertisementWatched = 7,
    OnRaceWon = 8,
    WinInRow = 9,
    OnSymbolPrinted = 10,
    OnPoliceSkinPlayed = 11,
    OnRaceLost = 12,
    OnBonusTaken = 13,
};

}  // namespace Assets::Scripts::Enum
