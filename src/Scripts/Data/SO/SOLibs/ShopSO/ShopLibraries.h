#pragma once
// The hero shop's looks (assets/Shop.json): a background per rarity for the cells, and one tab per hero kind
// with its picture and the picture's scale, in tab order.

#include "Corvel/Legacy/LibS/Library.h"
#include "Corvel/Legacy/LibS/LinkedLibrary.h"
#include "Corvel/Legacy/LibS/ParametersBucket.h"
#include "Engine/UI/Color.h"
#include "Engine/UI/Image.h"
#include "Scripts/Enum/ProductionType.h"
#include "Scripts/Enum/RarityType.h"

namespace Assets::Scripts::Data {

// The background of a cell of that rarity. A picture here is a sprite and its tint: the game's pictures are
// named glyphs, and a plain tinted card (no sprite) is the usual background.
class ShopRarityBucket : public Corvel::LibS::ParametersBucket<Enum::RarityType> {
public:
    // Authored
    Engine::Sprite Background;
    Engine::Color Tint = Engine::Color::White();
};
class ShopRarityLibrary : public Corvel::LibS::Library<Enum::RarityType, ShopRarityBucket> {};

template <class T>
class CellDecorationBucket : public Corvel::LibS::ParametersBucket<T> {
public:
    // Authored
    Engine::Sprite Sprite;
    float Ratio = 1;
};
class ShopCellDecorationBucket : public CellDecorationBucket<Enum::ProductionType> {};
class ShopCellDecorationLibrary : public Corvel::LibS::LinkedLibrary<Enum::ProductionType, ShopCellDecorationBucket> {};

// A shop entry keyed by T with nothing of its own; nothing in the game derives from it.
template <class T>
class ShopBucket : public Corvel::LibS::ParametersBucket<T> {
protected:
    ShopBucket() = default;
};

}  // namespace Assets::Scripts::Data
