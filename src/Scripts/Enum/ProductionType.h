#pragma once
// The kinds of hero; each kind has its own hero purse.
// Data files and saves depend on these numbers: never renumber a value.

namespace Assets::Scripts::Enum {

enum class ProductionType : int {
    None = -1,
    Human = 0,
    Bunny = 1,
    Bear = 2,
    Cat = 3,
};

}  // namespace Assets::Scripts::Enum
