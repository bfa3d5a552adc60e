#include "Scripts/Helpers/DataServices/DataConductors.h"

#include "Scripts/Managers/DataManager.h"

namespace Assets::Scripts::Helpers::DataServices {

Data::PlayerData* PlayerDataConductor::RequireUpdate(const Packer& request) {
    if (!_dataManager) return nullptr;
    if (request.Event == Enum::DataEvents::OnDataSaved) _dataManager->SaveData();
    return &_dataManager->PlayerData();
}

Data::PlayerData* PlayerDataReceiver::RequireUpdate(const Listener::Packer& request) {
    for (const PlayerDataReceiverBox& box : _invokationBoxes) {
        if (box.Invokes(request.Event)) return Ask(box.OutputEvent, request.PlayerData);
    }
    return nullptr;
}

bool CurrencyVendorService::RequireUpdate(const Listener::Packer& request) {
    for (const CurrencyVendorReceiverBox& box : _invokationBoxes) {
        Data::PlayerData* record = Ask(box.OutputEvent, request.PlayerData);
        if (!record) continue;
        return _currencyTransaction && _currencyTransaction->IsCompleted(record->CoinBucket, request.Cost);
    }
    return false;
}

namespace {

// Keeps the data manager's saves for the life of one purchase.
class SaveBatch {
public:
    explicit SaveBatch(Managers::DataManager* manager) : manager_(manager) {
        if (manager_) manager_->BeginSaveBatch();
    }
    ~SaveBatch() {
        if (manager_) manager_->EndSaveBatch();
    }
    SaveBatch(const SaveBatch&) = delete;
    SaveBatch& operator=(const SaveBatch&) = delete;

private:
    Managers::DataManager* manager_;
};

}  // namespace

bool ItemVendorService::RequireUpdate(const Listener::Packer& request) {
    // A negative price would pay the player for taking a hero.
    if (!_currencyTransaction || !_itemTransaction || request.Cost < 0) return false;
    // None or a number that is no hero would be paid for and then make the record unsavable.
    if (!Enum::IsHero(request.Event)) return false;
    Data::PlayerData* record = nullptr;
    for (const ItemVendorReceiverBox& box : _invokationBoxes) {
        Data::PlayerData* candidate = Ask(box.OutputEvent, request.PlayerData);
        if (candidate && candidate->CoinBucket.Valuation() >= request.Cost) {
            record = candidate;
            break;
        }
    }
    if (!record) return false;

    const Enum::PersonType hero = request.Event;
    Data::PlayerItemPurseBucket* purse = record->ItemPurses.Item(FindProduction(hero));
    if (!purse) return false;

    // Hero first, then the payment; the one save comes after both, so the file never has one without the other.
    const SaveBatch batch(_dataManager);
    const bool added = _itemTransaction->IsCompleted(*purse, {hero});
    const bool paid = _currencyTransaction->IsCompleted(record->CoinBucket, -request.Cost);
    return added && paid;
}

Enum::ProductionType ItemVendorService::FindProduction(Enum::PersonType hero) const {
    for (const Data::ItemLibrary* library : _itemLibraries) {
        if (library && library->Has(hero)) return library->Type;
    }
    return Enum::ProductionType::Human;
}

}  // namespace Assets::Scripts::Helpers::DataServices
