/*
 * Links the shop's item callbacks to purchases and announcements. CreateLevel gives both packages
 * the same player data and binds the callbacks; a purchase then goes out through PurchaseEvent,
 * whose result helps choose the event announced.
 */
#include "Scripts/Managers/ShopManager.h"

#include <algorithm>

namespace Assets::Scripts::Managers {

using Enum::LevelManagerEvents;

void ShopManager::CreateLevel() {
    _data = AskPlayerData(LevelManagerEvents::OnStateCreated);
    _managerPackage.ItemSelectAction = decltype(_managerPackage.ItemSelectAction)::Bind<&ShopManager::OnItemSelected>(*this);
    _managerPackage.ItemPurchaseFunc = decltype(_managerPackage.ItemPurchaseFunc)::Bind<&ShopManager::OnItemPurchased>(*this);
    _managerPackage.PlayerData = _data;
    _purchasingPackage.PlayerData = _data;
    Announce(LevelManagerEvents::OnStateCreated);
}

bool ShopManager::OnItemPurchased(Enum::PersonType hero, int cost) {
    // A negative price would pay the player for a hero.
    cost = std::max(cost, 0);
    _purchasingPackage.Event = hero;
    _purchasingPackage.Cost = cost;
    const bool bought = PurchaseEvent::RaiseOnTriggered(_purchasingPackage);
    // A free hero is announced as a selection whatever the purchase returned: a cost of -5 becomes
    // 0 and lands here, while 100 leads to one of the two interaction events.
    if (cost <= 0)
        Announce(LevelManagerEvents::OnItemSelecte);
    else
        Announce(bought ? LevelManagerEvents::OnInteractedSuccessfuly : LevelManagerEvents::OnInteractedInSuccessfully);
    return bought;
}

void ShopManager::OnItemSelected() { Announce(LevelManagerEvents::OnItemSelecte); }

}  // namespace Assets::Scripts::Managers
