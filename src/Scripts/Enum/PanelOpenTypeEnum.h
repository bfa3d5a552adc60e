#pragma once
// How the user-interface controller opens a panel: a main panel replaces the current one, a pop-up opens over it.

#include <array>
#include <string_view>
#include <utility>

#include "Scripts/Enum/EnumNames.h"

namespace Assets::Scripts::Enum {

enum class PanelOpenTypeEnum { Main = 0, PopUp = 1 };

template <>
struct EnumNames<PanelOpenTypeEnum> {
    static constexpr std::array<std::pair<PanelOpenTypeEnum, std::string_view>, 2> table{{
        {PanelOpenTypeEnum::Main, "Main"},
        {PanelOpenTypeEnum::PopUp, "PopUp"},
    }};
};

}  // namespace Assets::Scripts::Enum
