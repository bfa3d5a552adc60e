/*
 * Identifies each game state by a number and by a name, with screens and typing modes sharing one
 * enumeration. The name table serves both directions, from state to text and from text to state.
 */
#pragma once
// The keys of the game's states: the screens and the typing modes.
// Data files and saves depend on these numbers: never renumber a value.

#include <array>
#include <string_view>
#include <utility>

#include "Scripts/Enum/EnumNames.h"

namespace Assets::Scripts::Enum {

enum class LevelManagerEnum : int {
    // The only negative key. A zero-initialised key is Default, not MainMenu, so the menu has to
    // be asked for by name.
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

template <>
struct EnumNames<LevelManagerEnum> {
    // Spelling is compared exactly, including the double t of TypeWritter: ValueOf on "TypeWriter"
    // returns nothing. Keep each string in step with the data that uses it.
    static constexpr std::array<std::pair<LevelManagerEnum, std::string_view>, 15> table{{
        {LevelManagerEnum::MainMenu, "MainMenu"},
        {LevelManagerEnum::Default, "Default"},
        {LevelManagerEnum::KeyDash, "KeyDash"},
        {LevelManagerEnum::RunWithObstacles, "RunWithObstacles"},
        {LevelManagerEnum::TypeWritter, "TypeWritter"},
        {LevelManagerEnum::BattleRoyale, "BattleRoyale"},
        {LevelManagerEnum::TypeAndThrow, "TypeAndThrow"},
        {LevelManagerEnum::Shop, "Shop"},
        {LevelManagerEnum::FakeLobby, "FakeLobby"},
        {LevelManagerEnum::Settings, "Settings"},
        {LevelManagerEnum::Transition, "Transition"},
        {LevelManagerEnum::BattleWin, "BattleWin"},
        {LevelManagerEnum::TowerType, "TowerType"},
        {LevelManagerEnum::WordOrder, "WordOrder"},
        {LevelManagerEnum::Results, "Results"},
    }};
};

}  // namespace Assets::Scripts::Enum
