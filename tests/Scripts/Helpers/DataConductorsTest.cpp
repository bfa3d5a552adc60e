/*
 * Tests how questions about the player's data reach the record and how purchases change it. An
 * asker raises a request, the receiver or one of the two vendors picks it up, and the conductor
 * supplies the record they need. A vendor answers yes or no, and changes to coins and heroes
 * travel over shared transaction channels that the tests can also listen to. The checks look at
 * the answer, the record and the number of saves together, because a refusal must leave all of
 * them untouched.
 */
#include <gtest/gtest.h>

#include "Corvel/Legacy/EventSystems/Publisher.h"
#include "Scripts/EconomyFixture.h"
#include "Scripts/Helpers/DataServices/DataConductors.h"

namespace {

using namespace EconomyTest;
namespace DataServices = Assets::Scripts::Helpers::DataServices;
using Enum::DataEvents;
using Enum::LevelManagerEvents;

// A questioner: raises a request of TEvent and returns the answer, as the states and their callbacks do.
template <class TEvent, class TResult>
class Asker : public Engine::Component, public Corvel::EventSystems::Publisher<Engine::Component*, TEvent, TResult> {
public:
    TResult Ask(TEvent event, int cost = 0, Data::PlayerData* data = nullptr) {
        // Both typename and the this-> below are needed because the base class depends on the
        // template parameters, so the compiler does not look inside it for plain names.
        typename Asker::Packer request;
        request.Event = event;
        request.Cost = cost;
        request.PlayerData = data;
        return this->RaiseOnTriggered(request);
    }
};

// Wires the complete chain on one object without starting it. A test can therefore still alter the
// links, and has to call Start before it asks anything.
struct Vendors : Economy {
    Vendors() {
        humans = Catalogue(ProductionType::Human, {PersonType::Cop});
        bears = Catalogue(ProductionType::Bear, {PersonType::BearBrown, PersonType::BearBlue, PersonType::BearGold});
        auto& go = scene().CreateObject("Vendors");
        state = &go.AddComponent<Asker<LevelManagerEvents, Data::PlayerData*>>();
        coinBuyer = &go.AddComponent<Asker<Enum::CurrencyType, bool>>();
        heroBuyer = &go.AddComponent<Asker<PersonType, bool>>();

        receiver = &go.AddComponent<DataServices::PlayerDataReceiver>();
        // The boxes translate level events into data events. OnStateCreated only asks for the
        // record, OnItemSelecte also has it saved, and an event in neither box gets null.
        receiver->_invokationBoxes = {{DataEvents::OnDataRequired, {LevelManagerEvents::OnStateCreated}},
                                      {DataEvents::OnDataSaved, {LevelManagerEvents::OnItemSelecte}}};
        receiver->_invokers.push_back(state);
        currency = &go.AddComponent<DataServices::CurrencyVendorService>();
        currency->_invokationBoxes = {{DataEvents::OnDataRequired, {}}};
        currency->_currencyTransaction = &coins;
        currency->_invokers.push_back(coinBuyer);
        hero = &go.AddComponent<DataServices::ItemVendorService>();
        hero->_invokationBoxes = {{DataEvents::OnDataRequired, {}}};
        hero->_currencyTransaction = &coins;
        hero->_itemTransaction = &items;
        // Only humans and bears have catalogues. A cat is therefore a hero that no catalogue
        // knows, which one test relies on.
        hero->_itemLibraries = {humans.get(), bears.get()};
        hero->_dataManager = data;
        hero->_invokers.push_back(heroBuyer);
        conductor = &go.AddComponent<DataServices::PlayerDataConductor>();
        conductor->_dataManager = data;
        // The conductor answers these three and nobody else. Emptying this list leaves the vendors
        // without a record to work on.
        conductor->_invokers = {receiver, currency, hero};
    }
    int Balance() { return record().CoinBucket.Valuation(); }
    void SetBalance(int coins) { record().CoinBucket.SetValuation(coins); }
    // Returns a reference into the live record, so it shows later purchases. The purse of the
    // given kind must exist, as the pointer is used unchecked.
    const std::vector<PersonType>& Owned(ProductionType kind) { return record().ItemPurses.Item(kind)->Valuation(); }

    std::unique_ptr<Data::ItemLibrary> humans;
    std::unique_ptr<Data::ItemLibrary> bears;
    Asker<LevelManagerEvents, Data::PlayerData*>* state = nullptr;
    Asker<Enum::CurrencyType, bool>* coinBuyer = nullptr;
    Asker<PersonType, bool>* heroBuyer = nullptr;
    DataServices::PlayerDataReceiver* receiver = nullptr;
    DataServices::CurrencyVendorService* currency = nullptr;
    DataServices::ItemVendorService* hero = nullptr;
    DataServices::PlayerDataConductor* conductor = nullptr;
};

TEST(PlayerDataReceiver, PassesTheStatesQuestionToTheConductor) {
    Vendors v;
    v.Start();
    // The addresses are compared: the asker must get the record itself and not a copy, or its
    // changes would be lost.
    EXPECT_EQ(v.state->Ask(LevelManagerEvents::OnStateCreated), &v.record());
    EXPECT_EQ(v.saves.SaveCount(), 0);
    EXPECT_EQ(v.state->Ask(LevelManagerEvents::OnItemSelecte), &v.record());  // OnDataSaved: saves first
    EXPECT_EQ(v.saves.SaveCount(), 1);
    EXPECT_EQ(v.state->Ask(LevelManagerEvents::OnWinStateLoaded), nullptr);    // no box lists it
}

TEST(CurrencyVendor, ChangesTheCoinsOrRefusesWithoutAChange) {
    Vendors v;
    v.Start();
    v.SetBalance(30);
    // 30 - 50 would be -20, and the balance may not go below zero. The spending of exactly 100
    // further down is fine, because it ends at 0.
    EXPECT_FALSE(v.coinBuyer->Ask(Enum::CurrencyType::Coins, -50));
    EXPECT_EQ(v.Balance(), 30);
    EXPECT_EQ(v.saves.SaveCount(), 0);
    EXPECT_TRUE(v.coinBuyer->Ask(Enum::CurrencyType::Coins, 70));
    EXPECT_EQ(v.Balance(), 100);
    EXPECT_EQ(v.saves.SaveCount(), 1);  // a gain saves
    EXPECT_TRUE(v.coinBuyer->Ask(Enum::CurrencyType::Coins, -100));
    EXPECT_EQ(v.Balance(), 0);
}

TEST(CurrencyVendor, WithoutAnAnsweringConductorTheAnswerIsFalse) {
    Vendors v;
    // The links are removed before Start, so the vendors never find anyone to answer. Even a hero
    // for 0 is then refused, since there is no record to put it in.
    v.conductor->_invokers.clear();
    v.Start();
    EXPECT_FALSE(v.coinBuyer->Ask(Enum::CurrencyType::Coins, 10));
    EXPECT_FALSE(v.heroBuyer->Ask(PersonType::BearBlue, 0));
}

TEST(ItemVendor, PurchaseAddsTheHeroTakesThePriceAndSavesOnceAfterBoth) {
    Vendors v;
    v.Start();
    v.SetBalance(500);
    EXPECT_TRUE(v.heroBuyer->Ask(PersonType::BearBlue, 350));
    // BearBrown is in the purse without being bought, and the new hero is added behind it. The
    // price leaves 500 - 350 = 150.
    EXPECT_EQ(v.Owned(ProductionType::Bear), (std::vector<PersonType>{PersonType::BearBrown, PersonType::BearBlue}));
    EXPECT_EQ(v.Balance(), 150);
    ASSERT_EQ(v.saves.SaveCount(), 1);
    // The file holds the hero and the payment together.
    const nlohmann::json saved = *v.saves.Load("playerData");
    EXPECT_EQ(saved["CoinBucket"]["Valuation"], 150);
    // The bear purse is the third in the saved array, and heroes are stored by name, not by
    // number.
    EXPECT_EQ(saved["ItemPurses"][2]["Valuation"], nlohmann::json::array({"BearBrown", "BearBlue"}));
}

TEST(ItemVendor, TooFewCoinsRefusesBeforeAnythingChanges) {
    Vendors v;
    v.Start();
    v.SetBalance(100);
    // Listens on the hero channel, to prove that the refusal came before any announcement and was
    // not undone afterwards.
    ChannelProbe<Data::ItemTransaction> heroes;
    heroes.Attach(v.items);
    EXPECT_FALSE(v.heroBuyer->Ask(PersonType::BearGold, 6000));
    EXPECT_EQ(v.Owned(ProductionType::Bear), std::vector<PersonType>{PersonType::BearBrown});
    EXPECT_EQ(v.Balance(), 100);
    EXPECT_TRUE(heroes.seen.empty());
    EXPECT_EQ(v.saves.SaveCount(), 0);
}

TEST(ItemVendor, PriceZeroSucceedsWithAnyBalanceAndRaisesACoinChangeOfZero) {
    Vendors v;
    v.Start();
    ChannelProbe<Data::CurrencyTransaction> coins;
    coins.Attach(v.coins);
    // The balance is 0 in a new record, so this also shows that a free hero needs no coins.
    EXPECT_TRUE(v.heroBuyer->Ask(PersonType::Cop, 0));
    EXPECT_EQ(v.Owned(ProductionType::Human), std::vector<PersonType>{PersonType::Cop});
    ASSERT_EQ(coins.seen.size(), 1u);
    EXPECT_EQ(coins.seen[0].cost, 0);
    EXPECT_EQ(v.saves.SaveCount(), 1);
}

TEST(ItemVendor, OwnedHeroStillCostsItsPriceAndIsNotAddedTwice) {
    Vendors v;
    v.Start();
    v.SetBalance(300);
    EXPECT_TRUE(v.heroBuyer->Ask(PersonType::BearBrown, 100));
    EXPECT_EQ(v.Owned(ProductionType::Bear), std::vector<PersonType>{PersonType::BearBrown});
    // The price is taken although nothing was added: 300 - 100 = 200. A caller that does not want
    // this must check ownership before asking.
    EXPECT_EQ(v.Balance(), 200);
    EXPECT_EQ(v.saves.SaveCount(), 0);  // a spending alone is not saved
}

TEST(ItemVendor, HeroMissingFromEveryCatalogueGoesIntoTheHumanPurse) {
    Vendors v;
    v.Start();
    // With no catalogue to tell its kind, the hero is filed as human, and the cat purse stays
    // empty even though its name suggests otherwise.
    EXPECT_TRUE(v.heroBuyer->Ask(PersonType::CatCosmic, 0));
    EXPECT_EQ(v.Owned(ProductionType::Human), std::vector<PersonType>{PersonType::CatCosmic});
    EXPECT_TRUE(v.Owned(ProductionType::Cat).empty());
}

TEST(ItemVendor, ARequestForNoHeroIsRefusedBeforeAnythingChanges) {
    // Covers the explicit None and a number cast into the enum. Both run on a fresh set of
    // vendors, so the first cannot influence the second.
    for (const PersonType bad : {PersonType::None, static_cast<PersonType>(99)}) {
        Vendors v;
        v.Start();
        v.SetBalance(100);
        ChannelProbe<Data::ItemTransaction> heroes;
        heroes.Attach(v.items);
        EXPECT_FALSE(v.heroBuyer->Ask(bad, 10));
        EXPECT_EQ(v.Balance(), 100);
        EXPECT_EQ(v.Owned(ProductionType::Human), std::vector<PersonType>{});
        EXPECT_TRUE(heroes.seen.empty());
        EXPECT_EQ(v.saves.SaveCount(), 0);
        // Nothing unsavable got into the record: the next purchase is saved.
        EXPECT_TRUE(v.heroBuyer->Ask(PersonType::BearBlue, 10));
        EXPECT_EQ(v.saves.SaveCount(), 1);
    }
}

TEST(ItemVendor, NegativePriceIsRefused) {
    Vendors v;
    v.Start();
    // Taken as an ordinary price, -1000 would pay the player 1000 coins for taking a hero. The
    // refusal leaves both the balance and the purse as they were.
    EXPECT_FALSE(v.heroBuyer->Ask(PersonType::BearBlue, -1000));
    EXPECT_EQ(v.Balance(), 0);
    EXPECT_EQ(v.Owned(ProductionType::Bear), std::vector<PersonType>{PersonType::BearBrown});
}

}  // namespace
