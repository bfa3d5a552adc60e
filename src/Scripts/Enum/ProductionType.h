#pragma once
// The kinds of hero; each kind has its own hero purse.
// Data files and saves depend on these numbers: never renumber a value.

#include <array>
#include <string_view>
#include <utility>

#include "Scripts/Enum/EnumNames.h"

namespace Assets::Scripts::Enum {

enum class ProductionType : int {
    None = -1,
    Human = 0,
    Bunny = 1,
    Bear = 2,
    Cat = 3,
};

template <>
struct EnumNames<ProductionType> {
    static constexpr std::array<std::pair<ProductionType, std::string_view>, 5> table{{
        {ProductionType::None, "None"},
        {ProductionType::Human, "Human"},
        {ProductionType::Bunny, "Bunny"},
        {ProductionType::Bear, "Bear"},
        {ProductionType::Cat, "Cat"},
    }};
};

}  // namespace Assets::Scripts::Enum
