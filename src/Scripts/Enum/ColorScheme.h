#pragma once
// The colour schemes a round can be dressed in: the sky, fog and track colours of a round, and the look of
// the standings' cells. A mode draws one at random from its list for each round.
// Data files depend on these numbers: never renumber a value.

#include <array>
#include <string_view>
#include <utility>

#include "Scripts/Enum/EnumNames.h"

namespace Assets::Scripts::Enum {

enum class ColorScheme : int {
    Default = 0,
    Meadow = 1,
    Sunset = 2,
    Frost = 3,
    Night = 4,
};

template <>
struct EnumNames<ColorScheme> {
    static constexpr std::array<std::pair<ColorScheme, std::string_view>, 5> table{{
        {ColorScheme::Default, "Default"},
        {ColorScheme::Meadow, "Meadow"},
        {ColorScheme::Sunset, "Sunset"},
        {ColorScheme::Frost, "Frost"},
        {ColorScheme::Night, "Night"},
    }};
};

}  // namespace Assets::Scripts::Enum
