#pragma once
// The other apps of the game's maker that the cross-promotion carousel can show.

namespace Assets::Scripts::Enum {

enum class CrossPromoEnum { None = 0, Vell = 1, Pommo = 2, All = 3 };

}  // namespace Assets::Scripts::Enum
