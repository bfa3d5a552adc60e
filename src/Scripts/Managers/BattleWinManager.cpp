/*
 * Turns each state call into one package on the inherited announcement channel, and forwards the
 * callbacks bound in that package to the state's own publishers. CreateLevel has to run first,
 * because it stores the record in _data, which GetRandomPerson reads when InitLevel draws the
 * offer. The draw is made anew on every visit that has a listener, so heroes gained since the last
 * one drop out. Answers come back through the callbacks as plain bools, and the record is only
 * read here.
 */
#include "Scripts/Managers/BattleWinManager.h"

#include <algorithm>

#include "Engine/Scene.h"

namespace Assets::Scripts::Managers {

using Enum::LevelManagerEvents;

void BattleWinManager::CreateLevel() {
    AnnounceNew(LevelManagerEvents::OnStateCreated, false, nullptr);
    // The record comes after the announcement, so the creation carries none.
    PlayerDataQuestion::Packer question;
    question.Event = LevelManagerEvents::OnStateCreated;
    _data = PlayerDataQuestion::RaiseOnTriggered(question);
}

void BattleWinManager::InitLevel() {
    // Leaving early also skips the draw, so the scene's random sequence does not advance for an
    // offer that nobody would receive.
    if (Announcements::OnTriggeredCount() == 0) return;
    AnnounceNew(LevelManagerEvents::OnSetupStateLoaded, true, GetRandomPerson());
}

void BattleWinManager::StartLevel() {
    // No callbacks are bound here, so a listener that needs them after the start has to keep those
    // from the setup package.
    Packer package;
    package.Event = LevelManagerEvents::OnStartStateLoaded;
    Announcements::RaiseOnTriggered(package);
}

void BattleWinManager::CloseLevel() { AnnounceNew(LevelManagerEvents::OnCloseStateLoaded, false, nullptr); }

// The bound callbacks point at this component, so a listener may call them only while it lives.
// `item` is ignored unless allCallbacks is set.
void BattleWinManager::AnnounceNew(LevelManagerEvents event, bool allCallbacks, const Data::ItemBucket* item) {
    Packer package;
    package.Event = event;
    package.KeyFunc = decltype(package.KeyFunc)::Bind<&BattleWinManager::KeyFunc>(*this);
    if (allCallbacks) {
        package.FeedbackAction = decltype(package.FeedbackAction)::Bind<&BattleWinManager::FeedbackAction>(*this);
        package.CurrencyPurchaseFunc = decltype(package.CurrencyPurchaseFunc)::Bind<&BattleWinManager::CurrencyPurchaseFunc>(*this);
        package.ItemPurchaseFunc = decltype(package.ItemPurchaseFunc)::Bind<&BattleWinManager::ItemPurchaseFunc>(*this);
        // The payload's field is not const; its listeners only read the entry.
        package.Item = const_cast<Data::ItemBucket*>(item);
    }
    Announcements::RaiseOnTriggered(package);
}

bool BattleWinManager::KeyFunc(Enum::KeysEvents event, int count) {
    KeyEvent::Packer question;
    question.Event = event;
    question.KeyCount = count;
    return KeyEvent::RaiseOnTriggered(question);
}

void BattleWinManager::FeedbackAction(Enum::FeedbackEvents event, Engine::Component* target) {
    FeedbackEvent::Packer package;
    package.Event = event;
    package.Sender = target;
    FeedbackEvent::RaiseOnTriggered(package);
}

// Unlike the hero's cost, `amount` is passed on unclamped, because a payment is a negative change:
// -50 asks for 50 less.
bool BattleWinManager::CurrencyPurchaseFunc(Enum::CurrencyType currency, int amount) {
    TransactionEvent::Packer question;
    question.Event = currency;
    question.Cost = amount;
    return TransactionEvent::RaiseOnTriggered(question);
}

bool BattleWinManager::ItemPurchaseFunc(Enum::PersonType hero, int cost) {
    ItemPurchaseEvent::Packer question;
    question.Event = hero;
    question.Cost = std::max(cost, 0);
    return ItemPurchaseEvent::RaiseOnTriggered(question);
}

const Data::ItemBucket* BattleWinManager::GetRandomPerson() {
    // Pooling all catalogues weights the draw by hero: with three unowned in one and one in
    // another, each has a chance of 1/4.
    std::vector<const Data::ItemBucket*> notOwned;
    for (const Data::ItemLibrary* catalogue : _availablePersons) {
        if (!catalogue) continue;
        const Data::PlayerItemPurseBucket* purse = _data ? _data->ItemPurses.Item(catalogue->Type) : nullptr;
        for (const Data::ItemBucket& entry : catalogue->Content()) {
            const bool owned = purse && std::find(purse->Valuation().begin(), purse->Valuation().end(), entry.Key()) != purse->Valuation().end();
            if (!owned) notOwned.push_back(&entry);
        }
    }
    Engine::Random& random = scene().random();
    // The index relies on Range excluding its upper bound: four candidates need 0 to 3.
    if (!notOwned.empty()) return notOwned[static_cast<std::size_t>(random.Range(0, static_cast<int>(notOwned.size())))];
    if (_availablePersons.empty()) return nullptr;
    // This draw weights by catalogue instead: with catalogues of one and four heroes, the single
    // hero has a chance of 1/2 and each of the others 1/8.
    const Data::ItemLibrary* catalogue = _availablePersons[static_cast<std::size_t>(random.Range(0, static_cast<int>(_availablePersons.size())))];
    if (!catalogue || catalogue->Content().empty()) return nullptr;
    return &catalogue->Content()[static_cast<std::size_t>(random.Range(0, static_cast<int>(catalogue->Content().size())))];
}

}  // namespace Assets::Scripts::Managers
