#pragma once
// The localization keys of the fixed texts on the win panel and the chest room. The assembly shows each
// through the table and refreshes it when the language changes; the table test requires every key listed here.

#include <array>
#include <string_view>

namespace App::RewardsTexts {

inline constexpr std::array<std::string_view, 11> kLabelKeys{
    "WinScreen.Title",  "WinScreen.Hint",     "WinScreen.Multiply", "WinScreen.Take",
    "WinScreen.Menu",   "ChestRoom.Title",    "ChestRoom.Hint",     "ChestRoom.Prize",
    "ChestRoom.MoreKeys", "ChestRoom.NoThanks", "ChestRoom.Continue",
};

}  // namespace App::RewardsTexts
