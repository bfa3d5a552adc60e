#pragma once
// Answering services that let components without a reference to the data manager reach the player record:
//
//  - PlayerDataConductor answers DataEvents questions with the record (saving it first for OnDataSaved).
//  - PlayerDataReceiver passes a state's LevelManagerEvents question for the record on as a DataEvents
//    question (its OnTriggered, answered by the conductor).
//  - CurrencyVendorService and ItemVendorService carry out coin changes and hero purchases asked for by the
//    battle-win and shop states, getting the record through their own DataEvents question.
//
// All are callback listeners: they answer the questioners listed in their _invokers while enabled. Each row
// of _invokationBoxes maps the invoking events to the DataEvents question asked. Records are handed out as
// pointers to the data manager's record; nullptr is "no record".

#include <algorithm>
#include <vector>

#include "Corvel/Legacy/DI/CallbackDependencyInjection.h"
#include "Corvel/Legacy/EventSystems/Publisher.h"
#include "Scripts/Data/PlayerData.h"
#include "Scripts/Data/SO/SOLibs/ShopSO/ItemLibrary.h"
#include "Scripts/Data/SO/SOTransactions/CurrencyTransaction.h"
#include "Scripts/Data/SO/SOTransactions/ItemTransaction.h"
#include "Scripts/Enum/CurrencyType.h"
#include "Scripts/Enum/DataEvents.h"
#include "Scripts/Enum/LevelManagerEvents.h"
#include "Scripts/Enum/PersonType.h"

namespace Assets::Scripts::Managers {
class DataManager;
}  // namespace Assets::Scripts::Managers

namespace Assets::Scripts::Helpers::DataServices {

// One authored row: the question to ask for any of the invoking events.
template <class TEventIN, class TEventOUT>
struct ReceiverBox {
    TEventOUT OutputEvent{};
    std::vector<TEventIN> InvokingEvents;

    [[nodiscard]] bool Invokes(TEventIN event) const {
        return std::find(InvokingEvents.begin(), InvokingEvents.end(), event) != InvokingEvents.end();
    }
};

// Answers TEventIN questions (TResult) and asks TEventOUT questions of its own (TExpect).
template <class TEventIN, class TEventOUT, class TBox, class TSender, class TExpect, class TResult>
class Receiver : public Corvel::DI::CallbackDependencyInjection<TEventIN, TSender, TResult>,
                 public Corvel::EventSystems::Publisher<TSender, TEventOUT, TExpect> {
public:
    using Listener = Corvel::DI::CallbackDependencyInjection<TEventIN, TSender, TResult>;
    using Question = Corvel::EventSystems::Publisher<TSender, TEventOUT, TExpect>;

    // Authored
    std::vector<TBox> _invokationBoxes;

protected:
    // Asks OnTriggered with a new payload of `event` carrying `data`; the last answering handler's reply.
    TExpect Ask(TEventOUT event, Data::PlayerData* data) const {
        typename Question::Packer question;
        question.Event = event;
        question.PlayerData = data;
        return Question::RaiseOnTriggered(question);
    }
};

// Answers a TEvent question with a TCallback made from TData.
template <class TEvent, class TData, class TSender, class TCallback>
class DataConductor : public Corvel::DI::CallbackDependencyInjection<TEvent, TSender, TCallback> {};

class PlayerDataConductor
    : public DataConductor<Enum::DataEvents, Data::PlayerData, Engine::Component*, Data::PlayerData*> {
public:
    // Authored
    Managers::DataManager* _dataManager = nullptr;

    // The data manager's record; saved first when asked with OnDataSaved.
    Data::PlayerData* RequireUpdate(const Packer& request) override;
};

using PlayerDataReceiverBox = ReceiverBox<Enum::LevelManagerEvents, Enum::DataEvents>;

class PlayerDataReceiver : public Receiver<Enum::LevelManagerEvents, Enum::DataEvents, PlayerDataReceiverBox,
                                           Engine::Component*, Data::PlayerData*, Data::PlayerData*> {
public:
    // The reply to the question of the first box that lists the event; nullptr when none does.
    Data::PlayerData* RequireUpdate(const Listener::Packer& request) override;
};

using CurrencyVendorReceiverBox = ReceiverBox<Enum::CurrencyType, Enum::DataEvents>;

class CurrencyVendorService : public Receiver<Enum::CurrencyType, Enum::DataEvents, CurrencyVendorReceiverBox,
                                              Engine::Component*, Data::PlayerData*, bool> {
public:
    // Authored
    Data::CurrencyTransaction* _currencyTransaction = nullptr;

    // Changes the coins of the first record a box yields by the request's Cost (signed); false when no box
    // yields a record or the coin channel refuses.
    bool RequireUpdate(const Listener::Packer& request) override;
};

using ItemVendorReceiverBox = ReceiverBox<Enum::PersonType, Enum::DataEvents>;

class ItemVendorService : public Receiver<Enum::PersonType, Enum::DataEvents, ItemVendorReceiverBox,
                                          Engine::Component*, Data::PlayerData*, bool> {
public:
    // Authored
    Data::CurrencyTransaction* _currencyTransaction = nullptr;
    Data::ItemTransaction* _itemTransaction = nullptr;
    std::vector<const Data::ItemLibrary*> _itemLibraries;
    // Holds the saves of a purchase until both steps are done (optional; without it each step saves as the
    // channels ask).
    Managers::DataManager* _dataManager = nullptr;

    // Buys the request's hero (Event) for Cost coins from the first record a box yields with enough coins:
    // the hero goes into the purse of its kind, then the coins are taken; a new hero saves the record once,
    // after both steps (an owned hero is only paid for, which is not saved by itself).
    // False, with nothing changed, when the request names no hero (None or another value), no record can pay
    // or the record has no purse of that kind.
    bool RequireUpdate(const Listener::Packer& request) override;

private:
    // The kind of the first catalogue that lists the hero; Human when none does.
    [[nodiscard]] Enum::ProductionType FindProduction(Enum::PersonType hero) const;
};

}  // namespace Assets::Scripts::Helpers::DataServices
