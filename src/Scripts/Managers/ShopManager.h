#pragma once
// The shop state (Shop). It hands the hero shop a purchase callback, a selection callback and the player
// record, and announces the outcome of each purchase. Every announcement uses the one package of the state,
// which carries ItemPurchaseFunc, ItemSelectAction and PlayerData from creation on:
//
//   CreateLevel, InitLevel, StartLevel, CloseLevel   OnStateCreated, OnSetupStateLoaded, ...
//   ItemSelectAction(), or a purchase costing 0      OnItemSelecte
//   a purchase made / refused                        OnInteractedSuccessfuly / OnInteractedInSuccessfully
//
// A purchase is asked of the hero vendor through the state's purchase question (false with no answer).

#include "Scripts/Enum/PersonType.h"
#include "Scripts/Managers/ExtraManager.h"

namespace Assets::Scripts::Managers {

class ShopManager final : public ExtraManager,
                          public Corvel::EventSystems::Publisher<Engine::Component*, Enum::PersonType, bool> {
public:
    using PurchaseEvent = Corvel::EventSystems::Publisher<Engine::Component*, Enum::PersonType, bool>;
    using Packer = ExtraManager::Packer;

    void CreateLevel() override;

    // Buys `hero` for `cost` coins (a negative cost counts as 0) and announces the outcome.
    bool OnItemPurchased(Enum::PersonType hero, int cost);
    void OnItemSelected();

private:
    PurchaseEvent::Packer _purchasingPackage;
};

}  // namespace Assets::Scripts::Managers
