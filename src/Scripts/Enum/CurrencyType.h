#pragma once
// The currencies of the player's purses. The game has one.

#include <array>
#include <string_view>
#include <utility>

#include "Scripts/Enum/EnumNames.h"

namespace Assets::Scripts::Enum {

enum class CurrencyType : int {
    Coins = 0,
};

template <>
struct EnumNames<CurrencyType> {
    static constexpr std::array<std::pair<CurrencyType, std::string_view>, 1> table{{
        {CurrencyType::Coins, "Coins"},
    }};
};

}  // namespace Assets::Scripts::Enum
