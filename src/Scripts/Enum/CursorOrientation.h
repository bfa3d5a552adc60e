#pragma once
// Which way the text under a marker runs: along x (a line of text) or upward (an obstacle wall).
// Data files and saves depend on these numbers: never renumber a value.

#include <array>
#include <string_view>
#include <utility>

#include "Scripts/Enum/EnumNames.h"

namespace Assets::Scripts::Enum {

enum class CursorOrientation : int {
    Horizontal = 0,
    Vertical = 1,
};

template <>
struct EnumNames<CursorOrientation> {
    static constexpr std::array<std::pair<CursorOrientation, std::string_view>, 2> table{{
        {CursorOrientation::Horizontal, "Horizontal"},
        {CursorOrientation::Vertical, "Vertical"},
    }};
};

}  // namespace Assets::Scripts::Enum
