#pragma once
// The one saved record of the player, written and read whole under the save identifier "playerData".
// The record is owned by the DataManager; other components get a pointer to it (ArgPacker::PlayerData, the
// player-data conductor) that stays valid for the life of the scene.

#include <string>

#include "Scripts/Data/Purses.h"
#include "Scripts/Enum/CohortEnum.h"
#include "Scripts/Enum/CountryType.h"
#include "Scripts/Enum/PersonType.h"

namespace Assets::Scripts::Data {

// Marks a record that is saved.
class IPreservable {
public:
    virtual ~IPreservable() = default;

protected:
    IPreservable() = default;
    IPreservable(const IPreservable&) = default;
    IPreservable& operator=(const IPreservable&) = default;
};

class PlayerData : public IPreservable {
public:
    std::string Name;                                              // shown to other players
    Enum::CountryType Country = Enum::CountryType::UnitedKingdom;  // the player's flag
    Enum::PersonType ActualSkin = Enum::PersonType::BearBlue;      // the hero the player plays with
    PlayerCurrencyPurseBucket CoinBucket{Enum::CurrencyType::Coins, Enum::InteractionEvents::OnCoinResourceUpdated};
    PlayerItemPurses ItemPurses;                                   // owned heroes, one purse per kind
    Enum::CohortEnum CohortType = Enum::CohortEnum::A;
    double AveragePrintSpeed = 0;                                  // best battle average, letters per second
    int PassedBattleCount = 0;                                     // battles won to the end
};

}  // namespace Assets::Scripts::Data
