#pragma once
// Variants of the win panel, keying its panel library (authored data; no behaviour reads them).
// Data files and saves depend on these numbers: never renumber a value.

namespace Assets::Scripts::Enum {

enum class WinPanelType : int {
    None = -1,
    Continue = 0,
    Reward = 1,
    Present = 2,
    ChestRoom = 3,
};

}  // namespace Assets::Scripts::Enum
