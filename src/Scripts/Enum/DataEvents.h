#pragma once
// The questions asked of the player-data conductor: hand out the record, or save it first and hand it out.

#include <array>
#include <string_view>
#include <utility>

#include "Scripts/Enum/EnumNames.h"

namespace Assets::Scripts::Enum {

enum class DataEvents : int {
    OnDataRequired = 0,
    OnDataSaved = 1,
};

template <>
struct EnumNames<DataEvents> {
    static constexpr std::array<std::pair<DataEvents, std::string_view>, 2> table{{
        {DataEvents::OnDataRequired, "OnDataRequired"},
        {DataEvents::OnDataSaved, "OnDataSaved"},
    }};
};

}  // namespace Assets::Scripts::Enum
