#pragma once
// The player's purses, saved inside PlayerData: one coin purse, and one hero purse per hero kind. Every change
// goes through CurrencyTransaction or ItemTransaction (SO/SOTransactions), which check it and announce it.

#include <vector>

#include "Corvel/Legacy/Currencies/PurseBucket.h"
#include "Corvel/Legacy/LibS/LinkedLibrary.h"
#include "Scripts/Enum/CurrencyType.h"
#include "Scripts/Enum/InteractionEvents.h"
#include "Scripts/Enum/PersonType.h"
#include "Scripts/Enum/ProductionType.h"

namespace Assets::Scripts::Data {

// The coin balance.
class PlayerCurrencyPurseBucket
    : public Corvel::Currencies::PurseBucket<Enum::CurrencyType, Enum::InteractionEvents, int> {
public:
    PlayerCurrencyPurseBucket(Enum::CurrencyType key, Enum::InteractionEvents transactionEvent)
        : PurseBucket(key, transactionEvent) {}
};

// The owned heroes of one kind, in the order they were gained, without repeats. The list always exists
// (an empty list for a kind with no hero yet).
class PlayerItemPurseBucket : public Corvel::Currencies::PurseBucket<Enum::ProductionType, Enum::InteractionEvents,
                                                                     std::vector<Enum::PersonType>> {
public:
    PlayerItemPurseBucket(Enum::ProductionType key, Enum::InteractionEvents transactionEvent)
        : PurseBucket(key, transactionEvent) {}

    [[nodiscard]] bool Holds(Enum::PersonType hero) const;
};

// The hero purses by kind. Besides the lookup by kind (Item(kind)) it finds the purse that holds a hero.
class PlayerItemPurses : public Corvel::LibS::LinkedLibrary<Enum::ProductionType, PlayerItemPurseBucket> {
public:
    using LinkedLibrary::Item;

    // The first purse, in list order, whose list holds the hero; nullptr when none does.
    [[nodiscard]] PlayerItemPurseBucket* Item(Enum::PersonType hero);
    [[nodiscard]] const PlayerItemPurseBucket* Item(Enum::PersonType hero) const;
    // The kind of the first purse that holds the hero, else None: whether the player owns it.
    [[nodiscard]] Enum::ProductionType GetProduction(Enum::PersonType hero) const;
};

}  // namespace Assets::Scripts::Data
