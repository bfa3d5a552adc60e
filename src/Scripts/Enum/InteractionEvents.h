/*
 * Gives each countable event a fixed number and a text name. A purse carries one of these values
 * as its AchievementEvent, and the currency and item transactions copy it into the Event of the
 * change they raise, so listeners can tell which purse changed.
 */
#pragma once
// The events that achievements count; also the events of purse changes.
// Data files and saves depend on these numbers: never renumber a value.

#include <array>
#include <string_view>
#include <utility>

#include "Scripts/Enum/EnumNames.h"

namespace Assets::Scripts::Enum {

enum class InteractionEvents : int {
    // Lies below zero, so a value must not be used directly as an array index. Zero is already a
    // real event, OnCoinResourceUpdated, and a zero-initialised field would mean that one.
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

template <>
struct EnumNames<InteractionEvents> {
    // Fifteen rows cover the numbers -1 to 13, Default included, so each enumerator has a name.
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

}  // namespace Assets::Scripts::Enum
