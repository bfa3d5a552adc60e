/*
 * Numbers the interface panels from 0 to 11 and names each one, so that a panel can be chosen by
 * number or by text.
 */
#pragma once
// The panels of the user interface.
// Data files and saves depend on these numbers: never renumber a value.

#include <array>
#include <string_view>
#include <utility>

#include "Scripts/Enum/EnumNames.h"

namespace Assets::Scripts::Enum {

// Default takes 0, so a zero-initialised panel type is Default and not the Main panel.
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

template <>
struct EnumNames<PanelTypeEnum> {
    // If the size is raised without adding a row, the last pair becomes value 0 with an empty
    // name, and ValueOf on an empty string would then return Default.
    static constexpr std::array<std::pair<PanelTypeEnum, std::string_view>, 12> table{{
        {PanelTypeEnum::Default, "Default"},
        {PanelTypeEnum::Main, "Main"},
        {PanelTypeEnum::Win, "Win"},
        {PanelTypeEnum::Loose, "Loose"},
        {PanelTypeEnum::Game, "Game"},
        {PanelTypeEnum::Shop, "Shop"},
        {PanelTypeEnum::Lobby, "Lobby"},
        {PanelTypeEnum::Settings, "Settings"},
        {PanelTypeEnum::Interstitial, "Interstitial"},
        {PanelTypeEnum::Store, "Store"},
        {PanelTypeEnum::Leaderboard, "Leaderboard"},
        {PanelTypeEnum::Results, "Results"},
    }};
};

}  // namespace Assets::Scripts::Enum
