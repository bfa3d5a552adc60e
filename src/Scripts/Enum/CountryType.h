/*
 * Numbers the selectable flags and maps each to a text name through the EnumNames table. Code that
 * holds a value gets its text from NameOf, and code that reads text gets an optional value from
 * ValueOf, which is empty when no row has exactly that spelling.
 */
#pragma once
// The 32 countries of the player and the rivals (the flag on the name tag). Pirates is the flag of a new
// player.

#include <array>
#include <string_view>
#include <utility>

#include "Scripts/Enum/EnumNames.h"

namespace Assets::Scripts::Enum {

// The values fill 0 to 31 without gaps and in no alphabetical or regional order, so nothing should
// be concluded from two countries being neighbours.
enum class CountryType : int {
    UnitedKingdom = 0,
    UnitedStates = 1,
    Germany = 2,
    France = 3,
    Italy = 4,
    Spain = 5,
    Russia = 6,
    Poland = 7,
    Brazil = 8,
    Canada = 9,
    Japan = 10,
    // Sits in the middle of the range, not at 0: a zero-initialised CountryType is UnitedKingdom,
    // so a new player's flag has to be set explicitly.
    Pirates = 11,
    China = 12,
    India = 13,
    Mexico = 14,
    Turkey = 15,
    Netherlands = 16,
    Sweden = 17,
    Norway = 18,
    Finland = 19,
    Portugal = 20,
    Greece = 21,
    Argentina = 22,
    Australia = 23,
    SouthKorea = 24,
    Kazakhstan = 25,
    Czechia = 26,
    Austria = 27,
    Switzerland = 28,
    Belgium = 29,
    Egypt = 30,
    Romania = 31,
};

template <>
struct EnumNames<CountryType> {
    // Names are the enumerator spellings without spaces: "SouthKorea" is found, "South Korea" is
    // not. A new country needs both a row here and a larger array size.
    static constexpr std::array<std::pair<CountryType, std::string_view>, 32> table{{
        {CountryType::UnitedKingdom, "UnitedKingdom"},
        {CountryType::UnitedStates, "UnitedStates"},
        {CountryType::Germany, "Germany"},
        {CountryType::France, "France"},
        {CountryType::Italy, "Italy"},
        {CountryType::Spain, "Spain"},
        {CountryType::Russia, "Russia"},
        {CountryType::Poland, "Poland"},
        {CountryType::Brazil, "Brazil"},
        {CountryType::Canada, "Canada"},
        {CountryType::Japan, "Japan"},
        {CountryType::Pirates, "Pirates"},
        {CountryType::China, "China"},
        {CountryType::India, "India"},
        {CountryType::Mexico, "Mexico"},
        {CountryType::Turkey, "Turkey"},
        {CountryType::Netherlands, "Netherlands"},
        {CountryType::Sweden, "Sweden"},
        {CountryType::Norway, "Norway"},
        {CountryType::Finland, "Finland"},
        {CountryType::Portugal, "Portugal"},
        {CountryType::Greece, "Greece"},
        {CountryType::Argentina, "Argentina"},
        {CountryType::Australia, "Australia"},
        {CountryType::SouthKorea, "SouthKorea"},
        {CountryType::Kazakhstan, "Kazakhstan"},
        {CountryType::Czechia, "Czechia"},
        {CountryType::Austria, "Austria"},
        {CountryType::Switzerland, "Switzerland"},
        {CountryType::Belgium, "Belgium"},
        {CountryType::Egypt, "Egypt"},
        {CountryType::Romania, "Romania"},
    }};
};

}  // namespace Assets::Scripts::Enum
