/*
 * Defines one value per capital letter and the table that lets a cohort be written as a one-letter
 * string and read back. NameOf goes from value to letter and ValueOf from letter to value; both
 * walk the same rows.
 */
#pragma once
// The cohort letters. A player's letter picks the order of the typing modes in a battle.

#include <array>
#include <string_view>
#include <utility>

#include "Scripts/Enum/EnumNames.h"

namespace Assets::Scripts::Enum {

// The numbers run without gaps in alphabetical order, so a value equals its letter's distance from
// A: C is 2 and Z is 25.
enum class CohortEnum : int {
    A = 0,
    B = 1,
    C = 2,
    D = 3,
    E = 4,
    F = 5,
    G = 6,
    H = 7,
    I = 8,
    J = 9,
    K = 10,
    L = 11,
    M = 12,
    N = 13,
    O = 14,
    P = 15,
    Q = 16,
    R = 17,
    S = 18,
    T = 19,
    U = 20,
    V = 21,
    W = 22,
    X = 23,
    Y = 24,
    Z = 25,
};

template <>
struct EnumNames<CohortEnum> {
    // Only single capitals match: "C" gives CohortEnum::C, while "c" or an empty string gives no
    // value.
    static constexpr std::array<std::pair<CohortEnum, std::string_view>, 26> table{{
        {CohortEnum::A, "A"},
        {CohortEnum::B, "B"},
        {CohortEnum::C, "C"},
        {CohortEnum::D, "D"},
        {CohortEnum::E, "E"},
        {CohortEnum::F, "F"},
        {CohortEnum::G, "G"},
        {CohortEnum::H, "H"},
        {CohortEnum::I, "I"},
        {CohortEnum::J, "J"},
        {CohortEnum::K, "K"},
        {CohortEnum::L, "L"},
        {CohortEnum::M, "M"},
        {CohortEnum::N, "N"},
        {CohortEnum::O, "O"},
        {CohortEnum::P, "P"},
        {CohortEnum::Q, "Q"},
        {CohortEnum::R, "R"},
        {CohortEnum::S, "S"},
        {CohortEnum::T, "T"},
        {CohortEnum::U, "U"},
        {CohortEnum::V, "V"},
        {CohortEnum::W, "W"},
        {CohortEnum::X, "X"},
        {CohortEnum::Y, "Y"},
        {CohortEnum::Z, "Z"},
    }};
};

}  // namespace Assets::Scripts::Enum
