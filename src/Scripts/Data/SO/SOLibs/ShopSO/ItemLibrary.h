#pragma once
// The hero catalogues: one ItemLibrary per hero kind, each entry a hero for sale with its price, rarity and
// the achievement that unlocks it (assets/Heroes*.json).

#include <string>

#include "Corvel/Legacy/LibS/Library.h"
#include "Corvel/Legacy/LibS/ParametersBucket.h"
#include "Scripts/Enum/InteractionEvents.h"
#include "Scripts/Enum/PersonType.h"
#include "Scripts/Enum/ProductionType.h"
#include "Scripts/Enum/RarityType.h"

namespace Assets::Scripts::Data {

// One thing for sale.
template <class T>
class ItemShopBucket : public Corvel::LibS::ParametersBucket<T> {
public:
    // Authored
    std::string Icon;  // picture name
    int Price = 0;     // coins
    Enum::RarityType Rarity = Enum::RarityType::Bonus;
    // The achievement that unlocks it; Default: none does.
    Enum::InteractionEvents AchievementEvent = Enum::InteractionEvents::Default;
};

// One hero for sale.
class ItemBucket : public ItemShopBucket<Enum::PersonType> {};

class ItemLibrary : public Corvel::LibS::Library<Enum::PersonType, ItemBucket> {
public:
    // Authored
    Enum::ProductionType Type{};  // the kind of every hero in the catalogue

    using Library::Item;
    // The first hero, in list order, that this achievement unlocks; None when no entry bears it.
    [[nodiscard]] Enum::PersonType Item(Enum::InteractionEvents achievementEvent) const;
};

}  // namespace Assets::Scripts::Data
