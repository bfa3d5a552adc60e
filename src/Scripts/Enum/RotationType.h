#pragma once
// How a handed-out hero model is turned.
// Data files and saves depend on these numbers: never renumber a value.

namespace Assets::Scripts::Enum {

enum class RotationType : int {
    None = 0,
    Horizontal = 1,
    Vertical = 2,
    Both = 3,
};

}  // namespace Assets::Scripts::Enum
