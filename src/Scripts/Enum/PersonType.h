/*
 * Defines the heroes, the range test that separates them from None and stray numbers, and the
 * names under which they are stored. Text read through ValueOf gives a PersonType or nothing;
 * IsHero then decides whether that value may be owned. ItemTransaction runs this test on its
 * entire list before it changes a purse, so one bad entry leaves the purse as it was.
 */
#pragma once
// The heroes: 50 values and None. Data files and the save file write them by name.
// Heroes are grouped by kind in the four hero catalogues (assets/Heroes*.json), not by number range.

#include <array>
#include <string_view>
#include <utility>

#include "Scripts/Enum/EnumNames.h"

namespace Assets::Scripts::Enum {

// Heroes fill 0 to 49 without gaps, and IsHero relies on that: a hole in the range would be
// accepted as a hero although no row names it.
enum class PersonType : int {
    // Stays outside the hero range, so IsHero rejects it. It is not the zero value: a
    // zero-initialised PersonType is Vorrik, a valid hero, so a field meant to be empty must be
    // set to None.
    None = -1,
    Vorrik = 0,
    Farmer = 1,
    Chef = 2,
    Sailor = 3,
    Painter = 4,
    Skater = 5,
    Doctor = 6,
    Firefighter = 7,
    Diver = 8,
    Cowboy = 9,
    Pirate = 10,
    Pilot = 11,
    Knight = 12,
    Astronaut = 13,
    Wizard = 14,
    Cop = 15,
    Clown = 16,
    Grandmother = 17,
    Grandfather = 18,
    BunnyWhite = 19,
    BunnyGrey = 20,
    BunnyPink = 21,
    BunnyBrown = 22,
    BunnySpotted = 23,
    BunnyBlack = 24,
    BunnyMagician = 25,
    BunnyGold = 26,
    BunnyJester = 27,
    BunnyNinja = 28,
    BearBrown = 29,
    BearBlack = 30,
    BearBlue = 31,
    BearPolar = 32,
    BearPanda = 33,
    BearHoney = 34,
    BearSamurai = 35,
    BearGold = 36,
    BearSheriff = 37,
    BearRoyal = 38,
    CatGinger = 39,
    CatGrey = 40,
    CatWhite = 41,
    CatTabby = 42,
    CatBlack = 43,
    CatSiamese = 44,
    CatDetective = 45,
    CatSphinx = 46,
    CatScholar = 47,
    CatCosmic = 48,
    Amogus = 49,
};

// True for one of the 50 heroes: not None, and not a number outside the enumeration (which could not be saved).
[[nodiscard]] constexpr bool IsHero(PersonType value) {
    // Both ends are inclusive: -1 fails, 0 and 49 pass, 50 fails. A hero added after Amogus is
    // refused until the upper bound here moves to it.
    return value >= PersonType::Vorrik && value <= PersonType::Amogus;
}

template <>
struct EnumNames<PersonType> {
    // The size is the 50 heroes plus None. These strings are what stored records contain, so
    // changing one makes ValueOf return nothing for records written with the old text. "None" is
    // found like the others, which means a successful lookup alone does not prove that the value
    // is a hero.
    static constexpr std::array<std::pair<PersonType, std::string_view>, 51> table{{
        {PersonType::None, "None"},
        {PersonType::Vorrik, "Vorrik"},
        {PersonType::Farmer, "Farmer"},
        {PersonType::Chef, "Chef"},
        {PersonType::Sailor, "Sailor"},
        {PersonType::Painter, "Painter"},
        {PersonType::Skater, "Skater"},
        {PersonType::Doctor, "Doctor"},
        {PersonType::Firefighter, "Firefighter"},
        {PersonType::Diver, "Diver"},
        {PersonType::Cowboy, "Cowboy"},
        {PersonType::Pirate, "Pirate"},
        {PersonType::Pilot, "Pilot"},
        {PersonType::Knight, "Knight"},
        {PersonType::Astronaut, "Astronaut"},
        {PersonType::Wizard, "Wizard"},
        {PersonType::Cop, "Cop"},
        {PersonType::Clown, "Clown"},
        {PersonType::Grandmother, "Grandmother"},
        {PersonType::Grandfather, "Grandfather"},
        {PersonType::BunnyWhite, "BunnyWhite"},
        {PersonType::BunnyGrey, "BunnyGrey"},
        {PersonType::BunnyPink, "BunnyPink"},
        {PersonType::BunnyBrown, "BunnyBrown"},
        {PersonType::BunnySpotted, "BunnySpotted"},
        {PersonType::BunnyBlack, "BunnyBlack"},
        {PersonType::BunnyMagician, "BunnyMagician"},
        {PersonType::BunnyGold, "BunnyGold"},
        {PersonType::BunnyJester, "BunnyJester"},
        {PersonType::BunnyNinja, "BunnyNinja"},
        {PersonType::BearBrown, "BearBrown"},
        {PersonType::BearBlack, "BearBlack"},
        {PersonType::BearBlue, "BearBlue"},
        {PersonType::BearPolar, "BearPolar"},
        {PersonType::BearPanda, "BearPanda"},
        {PersonType::BearHoney, "BearHoney"},
        {PersonType::BearSamurai, "BearSamurai"},
        {PersonType::BearGold, "BearGold"},
        {PersonType::BearSheriff, "BearSheriff"},
        {PersonType::BearRoyal, "BearRoyal"},
        {PersonType::CatGinger, "CatGinger"},
        {PersonType::CatGrey, "CatGrey"},
        {PersonType::CatWhite, "CatWhite"},
        {PersonType::CatTabby, "CatTabby"},
        {PersonType::CatBlack, "CatBlack"},
        {PersonType::CatSiamese, "CatSiamese"},
        {PersonType::CatDetective, "CatDetective"},
        {PersonType::CatSphinx, "CatSphinx"},
        {PersonType::CatScholar, "CatScholar"},
        {PersonType::CatCosmic, "CatCosmic"},
        {PersonType::Amogus, "Amogus"},
    }};
};

}  // namespace Assets::Scripts::Enum
