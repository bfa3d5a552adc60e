#pragma once
// The battle-win state (BattleWin), opened after the last round of a won battle. It hands the chest room the
// means to spend keys, ask for feedback, change coins and grant a hero, and draws the hero to offer, so that
// the room holds no reference to the player data.
//
//   CreateLevel   OnStateCreated       KeyFunc                         (then the record is asked for)
//   InitLevel     OnSetupStateLoaded   KeyFunc, FeedbackAction, CurrencyPurchaseFunc, ItemPurchaseFunc,
//                                      Item = the offered hero's catalogue entry (nullptr: nothing to offer)
//   StartLevel    OnStartStateLoaded   nothing
//   CloseLevel    OnCloseStateLoaded   KeyFunc
//
// Each announcement is a new package. Each callback asks one of the state's own publishers; with nothing
// answering, a question answers false and an announcement does nothing.

#include <vector>

#include "Scripts/Data/SO/SOLibs/ShopSO/ItemLibrary.h"
#include "Scripts/Enum/CurrencyType.h"
#include "Scripts/Enum/FeedbackEvents.h"
#include "Scripts/Enum/KeysEvents.h"
#include "Scripts/Enum/PersonType.h"
#include "Scripts/Managers/ExtraManager.h"

namespace Engine {
class Transform;
}

namespace Assets::Scripts::Managers {

class BattleWinManager final : public ExtraManager,
                               public Corvel::EventSystems::Publisher<Engine::Transform*, Enum::KeysEvents, bool>,
                               public Corvel::EventSystems::Publisher<Enum::FeedbackEvents>,
                               public Corvel::EventSystems::Publisher<Engine::Component*, Enum::CurrencyType, bool>,
                               public Corvel::EventSystems::Publisher<Engine::Component*, Enum::PersonType, bool> {
public:
    using KeyEvent = Corvel::EventSystems::Publisher<Engine::Transform*, Enum::KeysEvents, bool>;
    using FeedbackEvent = Corvel::EventSystems::Publisher<Enum::FeedbackEvents>;
    using TransactionEvent = Corvel::EventSystems::Publisher<Engine::Component*, Enum::CurrencyType, bool>;
    using ItemPurchaseEvent = Corvel::EventSystems::Publisher<Engine::Component*, Enum::PersonType, bool>;
    using Packer = ExtraManager::Packer;

    // Authored
    std::vector<const Data::ItemLibrary*> _availablePersons;  // the catalogues the offered hero comes from

    void CreateLevel() override;
    void InitLevel() override;
    void StartLevel() override;
    void CloseLevel() override;

    // --- The callbacks handed out ---------------------------------------------------------------------
    bool KeyFunc(Enum::KeysEvents event, int count);
    void FeedbackAction(Enum::FeedbackEvents event, Engine::Component* target);
    // `amount` is a signed change of the balance.
    bool CurrencyPurchaseFunc(Enum::CurrencyType currency, int amount);
    // A negative cost counts as 0.
    bool ItemPurchaseFunc(Enum::PersonType hero, int cost);

    // A hero of the catalogues that the record does not own, chosen uniformly; when every hero is owned, a
    // uniformly chosen entry of a uniformly chosen catalogue. nullptr when there is nothing to choose from.
    // No record counts as owning nothing; a record without a purse of a kind owns nothing of that kind.
    [[nodiscard]] const Data::ItemBucket* GetRandomPerson();

private:
    void AnnounceNew(Enum::LevelManagerEvents event, bool allCallbacks, const Data::ItemBucket* item);
};

}  // namespace Assets::Scripts::Managers
