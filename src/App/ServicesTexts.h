#pragma once
// The localization keys of the fixed texts on the service and game-flow panels (button captions, titles,
// the leaderboard pop-up, the loading overlay). The assembly shows each through the table and refreshes it
// when the language changes; the table test requires every key listed here.

#include <array>
#include <string_view>

namespace App::ServicesTexts {

inline constexpr std::array<std::string_view, 23> kLabelKeys{
    "Settings.Title",       "Settings.Sound",          "Settings.Music",
    "Settings.Vibration",   "Settings.Close",          "MainScreen.Play",
    "MainScreen.Heroes",    "MainScreen.Settings",     "MainScreen.Store",
    "MainScreen.Leaderboard", "MainScreen.LeaderboardLocked", "MainScreen.LeaderboardLockedClose",
    "LobbyScreen.Searching", "LobbyScreen.Start",      "LoseScreen.Title",
    "LoseScreen.Skip",      "LoseScreen.Menu",         "Results.Title",
    "Results.NewBattle",    "Results.Heroes",          "Results.Leaderboard",
    "Results.Menu",         "Ads.Loading",
};

}  // namespace App::ServicesTexts
