/*
 * Answers which purse holds a hero by searching the purses' lists one after another; the lookup of
 * a hero's kind builds on the same search.
 */
#include "Scripts/Data/Purses.h"

#include <algorithm>

namespace Assets::Scripts::Data {

bool PlayerItemPurseBucket::Holds(Enum::PersonType hero) const {
    return std::find(_value.begin(), _value.end(), hero) != _value.end();
}

// The result points into _content itself, so a change made through it changes the player's record.
PlayerItemPurseBucket* PlayerItemPurses::Item(Enum::PersonType hero) {
    for (PlayerItemPurseBucket& purse : _content) {
        if (purse.Holds(hero)) return &purse;
    }
    return nullptr;
}

const PlayerItemPurseBucket* PlayerItemPurses::Item(Enum::PersonType hero) const {
    for (const PlayerItemPurseBucket& purse : _content) {
        if (purse.Holds(hero)) return &purse;
    }
    return nullptr;
}

Enum::ProductionType PlayerItemPurses::GetProduction(Enum::PersonType hero) const {
    const PlayerItemPurseBucket* purse = Item(hero);
    return purse ? purse->Key() : Enum::ProductionType::None;
}

}  // namespace Assets::Scripts::Data
