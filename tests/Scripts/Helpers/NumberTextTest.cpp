/*
 * Checks that RoundHalfEven and NumberText together turn a double into short text with at most
 * three decimals, no trailing zeros and a point as separator, whatever the process locale.
 */
#include "Scripts/Helpers/NumberText.h"

#include <clocale>

#include <gtest/gtest.h>

namespace {

using Assets::Scripts::Helpers::NumberText;
using Assets::Scripts::Helpers::RoundHalfEven;

struct RoundCase {
    double value;
    const char* text;
};

class RoundedNumberText : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundedNumberText, ThreeDecimalsHalvesToEvenPointAsSeparator) {
    EXPECT_EQ(NumberText(RoundHalfEven(GetParam().value)), GetParam().text);
}

// Ties go to the even third decimal: 2.0005 gives 2 and 2.0025 gives 2.002, where rounding halves
// up would give 2.001 and 2.003.
INSTANTIATE_TEST_SUITE_P(Table, RoundedNumberText,
                         ::testing::Values(RoundCase{2.34567, "2.346"}, RoundCase{2.0, "2"}, RoundCase{4.5, "4.5"},
                                           RoundCase{2.0005, "2"}, RoundCase{2.0015, "2.002"},
                                           RoundCase{2.0025, "2.002"}, RoundCase{0, "0"}, RoundCase{0.1, "0.1"},
                                           RoundCase{12.3456, "12.346"}));

// A machine whose locale writes a comma still reads the point.
TEST(NumberText, IgnoresTheProcessLocale) {
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // Copied because a later setlocale call may overwrite the text behind the returned pointer.
    const std::string saved = previous ? previous : "C";
    // A failed setlocale changes nothing, so the skip needs no restore.
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "ru_RU.UTF-8"))
        GTEST_SKIP() << "no comma locale installed";
    EXPECT_EQ(NumberText(4.5), "4.5");
    std::setlocale(LC_NUMERIC, saved.c_str());
}

}  // namespace
