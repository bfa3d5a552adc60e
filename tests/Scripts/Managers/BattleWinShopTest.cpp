// The battle-win and shop states: the callbacks they hand out, the offered hero, and how a purchase is told.
#include <gtest/gtest.h>

#include <algorithm>

#include "Corvel/Legacy/DI/CallbackDependencyInjection.h"
#include "Corvel/Legacy/DI/InterfaceDependencyInjection.h"
#include "Scripts/EconomyFixture.h"
#include "Scripts/Helpers/DataServices/DataConductors.h"
#include "Scripts/Managers/BattleWinManager.h"
#include "Scripts/Managers/ShopManager.h"

namespace {

using namespace EconomyTest;
using Enum::LevelManagerEvents;
namespace DataServices = Assets::Scripts::Helpers::DataServices;

// Listens to a state and keeps two views of what it hears. The flags and pointers in `seen` are
// read out at the moment of the announcement, so they stay true even when the state reuses and
// changes one package for the next step. The copies in `packages` are for calling the callbacks
// afterwards.
class Heard final : public Corvel::DI::InterfaceDependencyInjection<LevelManagerEvents> {
public:
    struct Seen {
        LevelManagerEvents event;
        // Each flag tells whether the matching callback was set, since a callback itself cannot be
        // compared in a test.
        bool key, feedback, currency, item, select;
        // Both pointers refer to objects owned elsewhere, so they may be compared or followed only
        // while the economy and its catalogues live.
        const Data::ItemBucket* offered;
        Data::PlayerData* record;
    };
    std::vector<Seen> seen;
    std::vector<Packer> packages;  // copies, to call the callbacks later
    void RequireUpdate(const Packer& a) override {
        // The values are matched to the fields of Seen by position. Five of them are bools in a
        // row, so reordering the fields without reordering this list would still compile and mix
        // up the flags.
        seen.push_back({a.Event, bool(a.KeyFunc), bool(a.FeedbackAction), bool(a.CurrencyPurchaseFunc), bool(a.ItemPurchaseFunc),
                        bool(a.ItemSelectAction), a.Item, a.PlayerData});
        packages.push_back(a);
    }
    [[nodiscard]] std::vector<LevelManagerEvents> Events() const {
        std::vector<LevelManagerEvents> out;
        for (const auto& s : seen) out.push_back(s.event);
        return out;
    }
};

// Answers the chest-key question: records the count and answers `answer`.
class KeyAnswer final : public Corvel::DI::CallbackDependencyInjection<Enum::KeysEvents, Engine::Transform*, bool> {
public:
    std::vector<int> counts;
    // The count is recorded for each event, but the answer is true for OnKeyRequired alone. A test
    // can thus tell from the answer that the event reached this listener unchanged.
    bool RequireUpdate(const Packer& a) override {
        counts.push_back(a.KeyCount);
        return a.Event == Enum::KeysEvents::OnKeyRequired;
    }
};

// Keeps the sender and ignores the event, so it proves who the feedback was sent for and not which
// kind was asked.
class FeedbackHeard final : public Corvel::DI::InterfaceDependencyInjection<Enum::FeedbackEvents> {
public:
    std::vector<Engine::Component*> senders;
    void RequireUpdate(const Packer& a) override { senders.push_back(a.Sender); }
};

// The economy with the game's record path and vendors wired to one state.
bool Owns(Data::PlayerData& record, ProductionType kind, PersonType hero) {
    // The lookup gives null when the record has no purse of this kind; that counts as not owning
    // the hero.
    const auto* purse = record.ItemPurses.Item(kind);
    return purse && std::find(purse->Valuation().begin(), purse->Valuation().end(), hero) != purse->Valuation().end();
}

// Holds the two catalogues and builds the chain around the state under test. The catalogues are
// owned here while the vendors and states get plain pointers to them, so they must stay in place
// as long as the scene calls those components.
struct StateEconomy : Economy {
    std::unique_ptr<Data::ItemLibrary> bears = Catalogue(ProductionType::Bear, {PersonType::BearBrown, PersonType::BearBlue});
    std::unique_ptr<Data::ItemLibrary> cats = Catalogue(ProductionType::Cat, {PersonType::Amogus});
    Heard* heard = nullptr;

    // Call this once, before Start(). It returns the state while the scene is not yet started, so
    // a test can still fill in fields such as `_availablePersons`. A second call would point
    // `heard` at a new listener and wire a second set of vendors.
    template <class T>
    T& AddState() {
        // Each entry gets a price of 100, but the tests pass their own cost. A shop purchase with
        // cost 0 and no coins succeeds, so the cost argument decides what is paid, not this price.
        for (auto* c : {bears.get(), cats.get()})
            for (auto& e : c->Content()) e.Price = 100;
        auto& state = scene().CreateObject("State").AddComponent<T>();
        heard = &scene().CreateObject("Listener").AddComponent<Heard>();
        // Wiring runs from the listener to its source: a component lists in `_invokers` the
        // components it hears.
        heard->_invokers = {Engine::Ref<Engine::Component>(&state)};
        auto& conductors = scene().CreateObject("Conductors");
        auto& receiver = conductors.AddComponent<DataServices::PlayerDataReceiver>();
        // The request for the record hangs on OnStateCreated, which is why the tests call
        // CreateLevel() before they use anything that needs the record.
        receiver._invokationBoxes = {{Enum::DataEvents::OnDataRequired, {LevelManagerEvents::OnStateCreated}}};
        receiver._invokers = {Engine::Ref<Engine::Component>(&state)};
        auto& coinsVendor = conductors.AddComponent<DataServices::CurrencyVendorService>();
        coinsVendor._invokationBoxes = {{Enum::DataEvents::OnDataRequired, {Enum::CurrencyType::Coins}}};
        coinsVendor._currencyTransaction = &coins;
        coinsVendor._invokers = {Engine::Ref<Engine::Component>(&state)};
        auto& heroVendor = conductors.AddComponent<DataServices::ItemVendorService>();
        heroVendor._invokationBoxes = {{Enum::DataEvents::OnDataRequired, {}}};
        heroVendor._currencyTransaction = &coins;
        heroVendor._itemTransaction = &items;
        heroVendor._itemLibraries = {bears.get(), cats.get()};
        heroVendor._dataManager = data;
        heroVendor._invokers = {Engine::Ref<Engine::Component>(&state)};
        auto& conductor = conductors.AddComponent<DataServices::PlayerDataConductor>();
        conductor._dataManager = data;
        // This closes the chain. The state is heard by the receiver and the two vendors, and these
        // are heard by the conductor, which holds the data manager.
        conductor._invokers = {Engine::Ref<Engine::Component>(&receiver), Engine::Ref<Engine::Component>(&coinsVendor),
                               Engine::Ref<Engine::Component>(&heroVendor)};
        return state;
    }
};

TEST(BattleWinManager, EachStepHandsOutItsCallbacksAndTheCreationCarriesNoRecord) {
    StateEconomy e;
    auto& state = e.AddState<Managers::BattleWinManager>();
    state._availablePersons = {e.bears.get(), e.cats.get()};
    e.Start();
    state.CreateLevel();
    state.InitLevel();
    state.StartLevel();
    state.CloseLevel();
    ASSERT_EQ(e.heard->Events(), (std::vector<LevelManagerEvents>{LevelManagerEvents::OnStateCreated, LevelManagerEvents::OnSetupStateLoaded,
                                                                 LevelManagerEvents::OnStartStateLoaded, LevelManagerEvents::OnCloseStateLoaded}));
    const auto& s = e.heard->seen;
    // The record is null in this first announcement although the state holds it by the end of the
    // test, so a listener must not expect it at creation.
    EXPECT_TRUE(s[0].key && !s[0].feedback && !s[0].item && s[0].record == nullptr);
    EXPECT_TRUE(s[1].key && s[1].feedback && s[1].currency && s[1].item);
    // The setup step just before carried all four of these, so this also shows that nothing from
    // it leaks into the start step.
    EXPECT_FALSE(s[2].key || s[2].feedback || s[2].currency || s[2].item);
    EXPECT_TRUE(s[3].key && !s[3].item);
    EXPECT_EQ(state.PlayerData(), &e.record());
    // The first start owns BearBrown: the offer is one of the heroes not owned.
    ASSERT_NE(s[1].offered, nullptr);
    // With both catalogues listed and BearBrown owned, the draw can give BearBlue or Amogus.
    EXPECT_NE(s[1].offered->Key(), PersonType::BearBrown);
}

TEST(BattleWinManager, TheCallbacksReachTheKeysTheFeedbackTheCoinsAndTheHeroVendor) {
    StateEconomy e;
    auto& state = e.AddState<Managers::BattleWinManager>();
    state._availablePersons = {e.bears.get()};
    auto& keys = e.scene().CreateObject("Keys").AddComponent<KeyAnswer>();
    keys._invokers = {Engine::Ref<Engine::Component>(&state)};
    auto& feedback = e.scene().CreateObject("Feedback").AddComponent<FeedbackHeard>();
    feedback._invokers = {Engine::Ref<Engine::Component>(&state)};
    e.Start();
    state.CreateLevel();
    state.InitLevel();
    // The last package is the one from InitLevel(), the step that carries all the callbacks used
    // below. The reference points into a vector, so it holds only until another announcement is
    // recorded.
    const auto& package = e.heard->packages.back();

    EXPECT_TRUE(package.KeyFunc(Enum::KeysEvents::OnKeyRequired, 3));
    EXPECT_FALSE(package.KeyFunc(Enum::KeysEvents::OnKeyUsed, 1));
    EXPECT_EQ(keys.counts, (std::vector<int>{3, 1}));
    package.FeedbackAction(Enum::FeedbackEvents::OnFeedbackRequired, &keys);
    EXPECT_EQ(feedback.senders, std::vector<Engine::Component*>{&keys});
    // A positive amount is a gain here: the balance goes from 0 to 250.
    EXPECT_TRUE(package.CurrencyPurchaseFunc(Enum::CurrencyType::Coins, 250));
    EXPECT_EQ(e.record().CoinBucket.Valuation(), 250);
    EXPECT_TRUE(package.ItemPurchaseFunc(PersonType::BearBlue, 0));
    EXPECT_TRUE(Owns(e.record(), ProductionType::Bear, PersonType::BearBlue));
    // A negative cost counts as 0: the hero is granted, no coins are paid out.
    EXPECT_TRUE(package.ItemPurchaseFunc(PersonType::BearBrown, -500));
    // BearBrown was owned from the start and the purchase still answers true. Subtracting -500 as
    // it stands would have given 750.
    EXPECT_EQ(e.record().CoinBucket.Valuation(), 250);
}

TEST(BattleWinManager, APlayerWhoOwnsEveryListedHeroIsOfferedAnOwnedOne) {
    StateEconomy e;
    auto& state = e.AddState<Managers::BattleWinManager>();
    state._availablePersons = {e.bears.get()};
    e.Start();
    // The purse is replaced after Start(), since the record has to be loaded first, and before the
    // first draw. No listed hero is then left to offer as new.
    e.record().ItemPurses.Item(ProductionType::Bear)->SetValuation({PersonType::BearBrown, PersonType::BearBlue});
    state.CreateLevel();
    // The offer is drawn at random, so several draws are checked rather than one.
    for (int i = 0; i < 5; ++i) {
        state.InitLevel();
        ASSERT_NE(e.heard->seen.back().offered, nullptr);
        const PersonType offered = e.heard->seen.back().offered->Key();
        EXPECT_TRUE(offered == PersonType::BearBrown || offered == PersonType::BearBlue);
    }
}

TEST(BattleWinManager, WithoutARecordOrWithEmptyCataloguesTheOfferToleratesIt) {
    StateEconomy e;
    auto& state = e.AddState<Managers::BattleWinManager>();
    Data::ItemLibrary empty;
    state._availablePersons = {&empty};
    e.heard->_invokers.clear();
    auto& listener = e.scene().CreateObject("Only").AddComponent<Heard>();
    listener._invokers = {Engine::Ref<Engine::Component>(&state)};
    // Boot() stands in for Start() here, which leaves the state without a record.
    e.scene().Boot();
    // No record was loaded and no catalogue has an entry: nothing is offered.
    EXPECT_EQ(state.GetRandomPerson(), nullptr);
    // No record at all: every hero counts as not owned.
    state._availablePersons = {e.cats.get()};
    ASSERT_NE(state.GetRandomPerson(), nullptr);
    // Each call draws anew, and the two results agree because the catalogue has a single entry.
    EXPECT_EQ(state.GetRandomPerson()->Key(), PersonType::Amogus);
}

TEST(ShopManager, AnnouncementsShareOnePackageThatCarriesTheCallbacksAndTheRecord) {
    StateEconomy e;
    auto& shop = e.AddState<Managers::ShopManager>();
    e.Start();
    shop.CreateLevel();
    shop.InitLevel();
    ASSERT_EQ(e.heard->seen.size(), 2u);
    // The shop's creation announcement already carries the record, unlike that of the battle-win
    // state.
    for (const auto& s : e.heard->seen) {
        EXPECT_TRUE(s.item && s.select);
        EXPECT_EQ(s.record, &e.record());
    }
    e.heard->packages.back().ItemSelectAction();
    EXPECT_EQ(e.heard->Events().back(), LevelManagerEvents::OnItemSelecte);
}

TEST(ShopManager, APurchaseIsAnnouncedByItsOutcome) {
    struct Case {
        int coins;
        int cost;
        bool bought;
        LevelManagerEvents told;
    };
    // A cost above 0 is told as success or failure: 150 coins pay 100 and leave 50, while 50 coins
    // are refused and stay 50. A cost of 0 or less is told as a selection, and -20 is charged as
    // 0.
    for (const Case& c : {Case{50, 100, false, LevelManagerEvents::OnInteractedInSuccessfully},
                          Case{150, 100, true, LevelManagerEvents::OnInteractedSuccessfuly},
                          Case{0, 0, true, LevelManagerEvents::OnItemSelecte},
                          Case{0, -20, true, LevelManagerEvents::OnItemSelecte}}) {
        SCOPED_TRACE(c.cost);
        // Each case gets its own economy, because a hero bought in one case would still be owned
        // in the next.
        StateEconomy e;
        auto& shop = e.AddState<Managers::ShopManager>();
        e.Start();
        e.data->AddGold(c.coins);
        shop.CreateLevel();
        EXPECT_EQ(shop.OnItemPurchased(PersonType::Amogus, c.cost), c.bought);
        EXPECT_EQ(e.heard->Events().back(), c.told);
        EXPECT_EQ(Owns(e.record(), ProductionType::Cat, PersonType::Amogus), c.bought);
        EXPECT_EQ(e.record().CoinBucket.Valuation(), c.bought ? c.coins - std::max(c.cost, 0) : c.coins);
    }
}

TEST(ShopManager, AFreeHeroIsASelectionWhateverTheVendorAnswers) {
    StateEconomy e;
    auto& shop = e.AddState<Managers::ShopManager>();
    e.Start();
    e.record().ItemPurses.Content().clear();  // no purse: the vendor refuses
    shop.CreateLevel();
    // The return value is the vendor's refusal, while the event follows from the cost of 0. A
    // refused purchase with a real cost is told as OnInteractedInSuccessfully instead.
    EXPECT_FALSE(shop.OnItemPurchased(PersonType::Amogus, 0));
    EXPECT_EQ(e.heard->Events().back(), LevelManagerEvents::OnItemSelecte);
}

}  // namespace
