/*
 * Gives each sound effect a fixed number from 0 to 15 and pairs it with the text data files use.
 * The enum and the table must change together: a new sound takes the next free number, 16, and a
 * row of its own.
 */
#pragma once
// The sound effects, played by key.
// Data files and saves depend on these numbers: never renumber a value. Data files name them as below.

#include <array>
#include <string_view>
#include <utility>

#include "Scripts/Enum/EnumNames.h"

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

template <>
struct EnumNames<SoundEnum> {
    // The 16 must equal the number of rows: more rows do not compile, while fewer leave
    // value-initialised rows at the end, each pairing number 0, Button_Click, with an empty name.
    static constexpr std::array<std::pair<SoundEnum, std::string_view>, 16> table{{
        {SoundEnum::Button_Click, "Button_Click"},
        {SoundEnum::Win_Screen, "Win_Screen"},
        {SoundEnum::Lose_Screen, "Lose_Screen"},
        {SoundEnum::Open_New_Character, "Open_New_Character"},
        {SoundEnum::Coins, "Coins"},
        {SoundEnum::Wrong_Symbol_1, "Wrong_Symbol_1"},
        {SoundEnum::Wrong_Symbol_2, "Wrong_Symbol_2"},
        {SoundEnum::Bubble_Blow_1, "Bubble_Blow_1"},
        {SoundEnum::Bubble_Blow_2, "Bubble_Blow_2"},
        {SoundEnum::Bubble_Blow_3, "Bubble_Blow_3"},
        {SoundEnum::Bubble_Blow_4, "Bubble_Blow_4"},
        {SoundEnum::Hit_1, "Hit_1"},
        {SoundEnum::Hit_2, "Hit_2"},
        {SoundEnum::Wall_Crash_1, "Wall_Crash_1"},
        {SoundEnum::Wall_Crash_2, "Wall_Crash_2"},
        {SoundEnum::Result_Screen, "Result_Screen"},
    }};
};

}  // namespace Assets::Scripts::Enum
