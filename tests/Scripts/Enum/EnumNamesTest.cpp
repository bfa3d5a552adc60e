/*
 * The enum name tables are checked for completeness and for lookups in both directions. A shared
 * template walks each table, and separate tests pin individual numbers and the results for unknown
 * input.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Scripts/Enum/CohortEnum.h"
#include "Scripts/Enum/ColorScheme.h"
#include "Scripts/Enum/MechanicsEvents.h"
#include "Scripts/Enum/UnitType.h"
#include "Scripts/Enum/CountryType.h"
#include "Scripts/Enum/PersonType.h"

namespace {

using namespace Assets::Scripts::Enum;

// Every value from 0 to count - 1 is listed exactly once, with a unique name, besides the optional None -1.
template <class E>
void ExpectDenseTable(int count, bool hasNone) {
    // Sets drop duplicates, so a repeated number or name makes a set smaller than the table. For
    // PersonType, 51 distinct integers with minimum -1 and maximum 49 leave no room for a gap.
    std::set<int> numbers;
    std::set<std::string> names;
    for (const auto& [value, name] : EnumNames<E>::table) {
        numbers.insert(static_cast<int>(value));
        names.insert(std::string(name));
        EXPECT_EQ(ValueOf<E>(name), value) << name;
        EXPECT_EQ(NameOf(value), name);
    }
    const int listed = count + (hasNone ? 1 : 0);
    EXPECT_EQ(static_cast<int>(EnumNames<E>::table.size()), listed);
    EXPECT_EQ(static_cast<int>(numbers.size()), listed);
    EXPECT_EQ(static_cast<int>(names.size()), listed);
    EXPECT_EQ(*numbers.rbegin(), count - 1);
    EXPECT_EQ(*numbers.begin(), hasNone ? -1 : 0);
}

TEST(EnumNames, HeroCountryAndCohortTablesAreDense) {
    ExpectDenseTable<PersonType>(50, true);
    ExpectDenseTable<CountryType>(32, false);
    ExpectDenseTable<CohortEnum>(26, false);
}

TEST(EnumNames, SceneDressingTablesAreDense) {
    ExpectDenseTable<ColorScheme>(5, false);
    ExpectDenseTable<MechanicsEvents>(2, false);
    ExpectDenseTable<UnitType>(2, false);
    EXPECT_EQ(static_cast<int>(ColorScheme::Default), 0);
}

// The dense check would still pass if two values swapped numbers, so some are pinned here one by
// one.
TEST(EnumNames, FixedNumbersOfNamedValues) {
    EXPECT_EQ(static_cast<int>(PersonType::Vorrik), 0);
    EXPECT_EQ(static_cast<int>(PersonType::Amogus), 49);
    EXPECT_EQ(static_cast<int>(CountryType::UnitedKingdom), 0);
    EXPECT_EQ(static_cast<int>(CountryType::Pirates), 11);
    EXPECT_EQ(static_cast<int>(CountryType::Romania), 31);
    EXPECT_EQ(static_cast<int>(CohortEnum::Z), 25);
}

TEST(EnumNames, UnknownNameGivesNothing) {
    // The lookup is case-sensitive: the hero is spelled BearBrown.
    EXPECT_FALSE(ValueOf<PersonType>("bearbrown").has_value());
    EXPECT_FALSE(ValueOf<PersonType>("").has_value());
    // 77 is beyond the last hero, 49, and gives an empty name instead of an error.
    EXPECT_EQ(NameOf(static_cast<PersonType>(77)), "");
}

}  // namespace
