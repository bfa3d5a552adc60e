/*
 * Supplies compile-time rows of enumerators and their spellings, which the NameOf and ValueOf
 * templates search when data is written or read by name. A lookup picks the specialisation from
 * the enumeration's type, then scans its rows from the first to the last. Code that asks for a
 * name must therefore see the matching specialisation, not just the enumeration itself.
 */
#pragma once
// Name tables of the game enumerations that data files write by name (EnumNames.h).

#include <array>
#include <string_view>
#include <utility>

#include "Scripts/Enum/EnumNames.h"
#include "Scripts/Enum/InteractionEvents.h"
#include "Scripts/Enum/ProductionType.h"
#include "Scripts/Enum/RarityType.h"
#include "Scripts/Enum/LevelManagerEnum.h"

namespace Assets::Scripts::Enum {

template <>
struct EnumNames<InteractionEvents> {
    static constexpr std::array<std::pair<InteractionEvents, std::string_view>, 15> table{{
        {InteractionEvents::Default, "Default"},
        {InteractionEvents::OnCoinResourceUpdated, "OnCoinResourceUpdated"},
        {InteractionEvents::OnBearResourceUpdated, "OnBearResourceUpdated"},
        {InteractionEvents::OnBunnyResourceUpdated, "OnBunnyResourceUpdated"},
        {InteractionEvents::OnPersonResourceUpdated, "OnPersonResourceUpdated"},
        {InteractionEvents::OnCatResourceUpdated, "OnCatResourceUpdated"},
        {InteractionEvents::OnClownEscaped, "OnClownEscaped"},
        {InteractionEvents::OnGrannyEscaped, "OnGrannyEscaped"},
        {InteractionEvents::OnAdvertisementWatched, "OnAdvertisementWatched"},
        {InteractionEvents::OnRaceWon, "OnRaceWon"},
        {InteractionEvents::WinInRow, "WinInRow"},
        {InteractionEvents::OnSymbolPrinted, "OnSymbolPrinted"},
        {InteractionEvents::OnPoliceSkinPlayed, "OnPoliceSkinPlayed"},
        {InteractionEvents::OnRaceLost, "OnRaceLost"},
        {InteractionEvents::OnBonusTaken, "OnBonusTaken"},
    }};
};

// Makes NameOf and ValueOf usable with ProductionType, the kind that ItemTransaction's base class
// takes as its first template argument.
template <>
struct EnumNames<ProductionType> {
    // None has a row of its own, so the text "None" reads back as a real value, whereas a misspelt
    // kind gives an empty optional. A caller can tell the two apart.
    static constexpr std::array<std::pair<ProductionType, std::string_view>, 5> table{{
        {ProductionType::None, "None"},
        {ProductionType::Human, "Human"},
        {ProductionType::Bunny, "Bunny"},
        {ProductionType::Bear, "Bear"},
        {ProductionType::Cat, "Cat"},
    }};
};

// Makes rarities readable by name; without a specialisation visible, a lookup on RarityType would
// not compile, because the primary template is only declared.
template <>
struct EnumNames<RarityType> {
    // Row order decides only which row is compared first, not a rarity's number; the numbers are
    // set where RarityType is defined. The text must match in full, capitals included, so "gold"
    // is not read as Gold.
    static constexpr std::array<std::pair<RarityType, std::string_view>, 6> table{{
        {RarityType::Bonus, "Bonus"},
        {RarityType::White, "White"},
        {RarityType::Green, "Green"},
        {RarityType::Blue, "Blue"},
        {RarityType::Violet, "Violet"},
        {RarityType::Gold, "Gold"},
    }};
};

template <>
struct EnumNames<LevelManagerEnum> {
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
