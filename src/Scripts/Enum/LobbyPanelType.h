/*
 * Tells apart two inner lobby panels and gives each a text name that ValueOf can read back.
 */
#pragma once
// The inner panels of the lobby panel.

#include <array>
#include <string_view>
#include <utility>

#include "Scripts/Enum/EnumNames.h"

namespace Assets::Scripts::Enum {

enum class LobbyPanelType { Preparing = 0, StartGame = 1 };

template <>
struct EnumNames<LobbyPanelType> {
    // A third panel would need a row here and an array size of 3.
    static constexpr std::array<std::pair<LobbyPanelType, std::string_view>, 2> table{{
        {LobbyPanelType::Preparing, "Preparing"},
        {LobbyPanelType::StartGame, "StartGame"},
    }};
};

}  // namespace Assets::Scripts::Enum
