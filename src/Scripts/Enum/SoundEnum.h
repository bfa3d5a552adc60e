#pragma once
// The sound effects, played by key.
// Data files and saves depend on these numbers: never renumber a value.

namespace Assets::Scripts::Enum {

enum class SoundEnum : int {
    Button_Click = 0,
    Win_Screen = 1,
    Lose_Screen = 2,
    Open_New_Character = 3,
    Coins = 4,
    Wrong_Symbol_1 = 5,
    Wrong_Symbol_2 = 6,
    Bubble_Blow_1 = 7,
    Bubble_Blow_2 = 8,
    Bubble_Blow_3 = 9,
    Bubble_Blow_4 = 10,
    Hit_1 = 11,
    Hit_2 = 12,
    Wall_Crash_1 = 13,
    Wall_Crash_2 = 14,
    Result_Screen = 15,
};

}  // namespace Assets::Scripts::Enum
