// The chest room after a won battle: keys spent one per chest, the hero chest, the coin chests, the key
// video, the buttons to leave, and a new visit; and the key row's answers.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../EconomyFixture.h"
#include "Corvel/Legacy/DI/CallbackDependencyInjection.h"
#include "Corvel/Legacy/DI/InterfaceDependencyInjection.h"
#include "Engine/Platform/Application.h"
#include "Engine/Platform/FakeAdsMediation.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Toggle.h"
#include "Scripts/Controllers/UIControllers/BattleWinUIController.h"
#include "Scripts/Helpers/ChestRoom/ChestKeyService.h"
#include "Scripts/Helpers/ChestRoom/ChestRoomService.h"
#include "Scripts/Managers/AdsManager.h"
#include "Scripts/Managers/BattleWinManager.h"

namespace {

using namespace Assets::Scripts;
using Enum::KeysEvents;
using Enum::LevelManagerEvents;
using Enum::PersonType;

// Answers requests to pay coins. It reaches the requests through the win manager set as its
// invoker, keeps each Cost in order and returns true. The tests read `paid` for both the number of
// coin chests opened and their amounts.
class CoinAnswer : public Corvel::DI::CallbackDependencyInjection<Enum::CurrencyType, Engine::Component*, bool> {
public:
    std::vector<int> paid;
    bool RequireUpdate(const Packer& args) override {
        paid.push_back(args.Cost);
        return true;
    }
};
// Does for hero prizes what CoinAnswer does for coins. It keeps the person together with the cost,
// so a test can check which hero was handed out and that nothing was charged for it.
class HeroAnswer : public Corvel::DI::CallbackDependencyInjection<PersonType, Engine::Component*, bool> {
public:
    std::vector<std::pair<PersonType, int>> given;
    bool RequireUpdate(const Packer& args) override {
        given.emplace_back(args.Event, args.Cost);
        return true;
    }
};
// Keeps just the sender of each feedback event, which is enough to tell which chest asked for the
// effect.
class FeedbackProbe : public Corvel::DI::InterfaceDependencyInjection<Enum::FeedbackEvents> {
public:
    std::vector<Engine::Component*> from;
    void RequireUpdate(const Packer& args) override { from.push_back(args.Sender); }
};

// Builds the whole room in code: services, panel, key row, chest grid and prize. The raw pointers
// refer to components owned by the scene inside `economy`, so they are valid as long as this
// object lives. The lambdas in the constructor capture `this`, so an instance must stay where it
// was built. `subscriptions` is the last member and is destroyed first, before the `actions` list
// those lambdas write to.
struct ChestRoom {
    EconomyTest::Economy economy;
    Engine::FakeAdsMediation mediation;
    Engine::FakeApplication application;
    // One hero in the catalogue makes the offered prize predictable: whatever the seed, it can be
    // nobody but the Cowboy.
    std::unique_ptr<Data::ItemLibrary> heroes = EconomyTest::Catalogue(Enum::ProductionType::Human, {PersonType::Cowboy});
    Managers::BattleWinManager* state = nullptr;
    Helpers::ChestRoomService* room = nullptr;
    Helpers::ChestKeyService* keys = nullptr;
    Controllers::BattleWinUIController* panel = nullptr;
    CoinAnswer* coins = nullptr;
    HeroAnswer* hero = nullptr;
    FeedbackProbe* feedback = nullptr;
    std::vector<UIElements::DisplayableChestRoomCell*> chests;
    std::vector<UIElements::DisplayableChestKeyCell*> keyCells;
    UIElements::DisplayableChestPrizeCell* prize = nullptr;
    Engine::Button* keyVideo = nullptr;
    Engine::Button* noThanks = nullptr;
    Engine::Button* continueButton = nullptr;
    std::vector<std::string> actions;
    std::vector<Engine::Subscription> subscriptions;

    Engine::GameObject& Child(Engine::GameObject& parent, const std::string& name) {
        return economy.scene().CreateObject(name, &parent.transform());
    }
    // The fixed 112 by 112 rectangle gives the prize and chest pictures a known size before the
    // room touches them.
    Engine::Image& Picture(Engine::GameObject& parent) {
        auto& go = Child(parent, "Picture");
        go.AddComponent<Engine::RectTransform>().sizeDelta = {112, 112};
        return go.AddComponent<Engine::Image>();
    }
    // The button starts inactive, so a test that later finds it shown knows that the code under
    // test showed it.
    Engine::Button& HiddenButton(Engine::GameObject& parent, const std::string& name) {
        auto& go = Child(parent, name);
        go.SetActive(false);
        return go.AddComponent<Engine::Button>();
    }

    // The seed goes to the frame driver and so decides the draws, while chestCount lets a test
    // make a room small enough to open completely. All references are wired before economy.Start()
    // boots the scene, because components may read them as they wake.
    explicit ChestRoom(std::uint64_t seed = 1234, int chestCount = 9) : economy(seed) {
        heroes->Content()[0].Icon = "hero_cowboy";
        auto& scene = economy.scene();
        auto& services = scene.CreateObject("Services");
        auto& ads = services.AddComponent<Managers::AdsManager>();
        ads._mediation = &mediation;
        ads._application = &application;
        state = &services.AddComponent<Managers::BattleWinManager>();
        state->_availablePersons = {heroes.get()};
        // One reference to the win manager serves as the invoker of the answers, the key service
        // and the room, so all of them talk through the same publisher.
        const Engine::Ref<Engine::Component> stateRef(state);
        coins = &services.AddComponent<CoinAnswer>();
        hero = &services.AddComponent<HeroAnswer>();
        feedback = &services.AddComponent<FeedbackProbe>();
        coins->_invokers = {stateRef};
        hero->_invokers = {stateRef};
        feedback->_invokers = {stateRef};

        auto& root = scene.CreateObject("ChestRoomPanel");
        auto& canvas = root.AddComponent<Engine::Canvas>();
        panel = &root.AddComponent<Controllers::BattleWinUIController>();
        panel->_panelCanvas = &canvas;
        keyVideo = &HiddenButton(root, "MoreKeys");
        noThanks = &HiddenButton(root, "NoThanks");
        continueButton = &HiddenButton(root, "Continue");
        panel->_getKeysButton = keyVideo;
        panel->_skipChestsButton = noThanks;
        panel->_continueButton = continueButton;

        auto& keyRow = Child(root, "Keys");
        auto& keyContainer = keyRow.AddComponent<UIElements::ChestKeyUIContainer>();
        // Three cells are the upper limit on keys, and they begin hidden. A visit hands out two of
        // them, and the key video fills all three.
        for (int i = 0; i < 3; ++i) {
            auto& go = Child(keyRow, "Key");
            auto& key = go.AddComponent<UIElements::DisplayableChestKeyCell>();
            key.Selectable = &go.AddComponent<Engine::Toggle>();
            go.SetActive(false);
            keyContainer.Elements.push_back(&key);
            keyCells.push_back(&key);
        }
        keys = &keyRow.AddComponent<Helpers::ChestKeyService>();
        keys->_invokers = {stateRef};
        keys->SetContainer(&keyContainer);

        auto& grid = Child(root, "Chests");
        auto& chestContainer = grid.AddComponent<UIElements::ChestRoomUIContainer>();
        for (int i = 0; i < chestCount; ++i) {
            auto& go = Child(grid, "Chest" + std::to_string(i));
            auto& chest = go.AddComponent<UIElements::DisplayableChestRoomCell>();
            chest._cellImage = &Picture(go);
            chest._text = &Child(go, "Amount").AddComponent<Engine::Label>();
            // The amount label begins hidden, so that a visible label means the chest was opened
            // and held coins.
            chest._text->gameObject().SetActive(false);
            chest.Selectable = &go.AddComponent<Engine::Toggle>();
            chestContainer.Elements.push_back(&chest);
            chests.push_back(&chest);
        }
        auto& prizeObject = Child(root, "Prize");
        prize = &prizeObject.AddComponent<UIElements::DisplayableChestPrizeCell>();
        prize->_cellImage = &Picture(prizeObject);

        room = &grid.AddComponent<Helpers::ChestRoomService>();
        room->_invokers = {stateRef};
        // The room is told separately which level event prepares it, which begins a visit and
        // which closes it. The tests cause these through CreateLevel, Visit() and CloseLevel on
        // the win manager, not by calling the room.
        room->SetInitializingEvents({LevelManagerEvents::OnStateCreated});
        room->SetInvokingEvents({LevelManagerEvents::OnSetupStateLoaded});
        room->SetClosingEvents({LevelManagerEvents::OnCloseStateLoaded});
        room->SetContainer(&chestContainer);
        room->_adsManager = &ads;
        room->_previewImage = prize;
        room->_keyRequireButton = keyVideo;
        room->_noThanksButton = noThanks;
        room->_continueButton = continueButton;
        // This is the hero icon's native size. The preview is expected at a fifth of it: 560 / 5 =
        // 112.
        room->_heroIconSize = {560, 560};
        // The two chest kinds have different sprites and sizes, so a mix-up of coin and hero
        // content would be visible in the opened cell.
        Data::ChestBucket simple, rare;
        simple.SetKey(Enum::ChestType::Simple);
        simple.Sprite = {"chest_coins", {168, 168}};
        rare.SetKey(Enum::ChestType::Rare);
        rare.Sprite = {"chest_hero", {560, 560}};
        room->_serviceLibrary.Content() = {simple, rare};

        // Both signals write to the same list, so a test can check their order relative to each
        // other as well as their arguments.
        subscriptions.push_back(panel->OpenPanelAction.Connect([this](Enum::PanelTypeEnum t) { actions.push_back("OpenPanel " + std::string(Enum::NameOf(t))); }));
        subscriptions.push_back(panel->OpenExtraStateAction.Connect([this](Enum::LevelManagerEnum s, bool o) {
            actions.push_back("OpenExtraState " + std::string(Enum::NameOf(s)) + (o ? " true" : " false"));
        }));
        // The order matters here: the scene boots and the record loads first, then the level is
        // created, then the panel opens. No visit has begun yet, so a test calls Visit() itself
        // and can change the scene before that.
        economy.Start();
        state->CreateLevel();
        panel->OpenPanel();
    }
    // Begins a visit without rebuilding anything. It may be called again after CloseLevel, which
    // is how the tests check that state from an earlier visit does not leak.
    void Visit() {
        state->InitLevel();
        state->StartLevel();
    }
    // Taps a chest; whether it holds the hero now.
    bool Open(std::size_t i) {
        // The hero is recognised by the growth of the list of given heroes during the click. The
        // click itself must be accepted, so this is meant for a chest that has not been opened
        // yet.
        const std::size_t heroes = hero->given.size();
        EXPECT_TRUE(chests[i]->Selectable->Click());
        return hero->given.size() > heroes;
    }
    [[nodiscard]] bool Shown(const Engine::Button* b) const { return b->gameObject().activeSelf(); }
    // Plays the rewarded video through to its end, then steps a frame so that work put off to the
    // next frame is done before the caller checks. An ASSERT that fails here leaves this helper
    // but not the calling test.
    void WatchKeyVideo() {
        mediation.rewardedReady = true;
        ASSERT_TRUE(keyVideo->Click());
        mediation.CompleteRewardedVideo();
        economy.driver.Step();
    }
};

// Checks the state before any tap: cells 0 and 1 are shown and switched on, cell 2 stays hidden,
// and no button offers a way out yet.
TEST(ChestRoom, AVisitStartsWithTwoKeysClosedChestsTheOfferedHeroAndNoWayOut) {
    ChestRoom r;
    r.Visit();
    EXPECT_EQ(r.keys->KeysLeft(), 2u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(r.keyCells[i]->gameObject().activeSelf(), i < 2);
        EXPECT_EQ(r.keyCells[i]->Selectable->isOn(), i < 2);
    }
    for (auto* chest : r.chests) {
        EXPECT_FALSE(chest->Selectable->isOn());
        EXPECT_TRUE(chest->Selectable->IsInteractable());
    }
    EXPECT_EQ(r.prize->Image()->sprite.name, "hero_cowboy");
    EXPECT_EQ(r.prize->Image()->Size(), (Engine::Vector2{112, 112}));  // its native size over 5
    // One key video is on offer in a visit. Watching it brings this to 0, while a failed one
    // leaves it at 1.
    EXPECT_EQ(r.room->Attempts(), 1);
    for (auto* b : {r.keyVideo, r.noThanks, r.continueButton}) EXPECT_FALSE(r.Shown(b));
}

TEST(ChestRoom, EachChestSpendsAKeyAndOpensOnceAndWithoutKeysAChestStaysClosed) {
    ChestRoom r;
    r.Visit();
    // Where the hero lies depends on the draw, so the test notes the outcome and checks the coin
    // details only when the first chest paid coins.
    const bool firstIsHero = r.Open(0);
    EXPECT_EQ(r.keys->KeysLeft(), 1u);
    EXPECT_FALSE(r.keyCells[0]->Selectable->isOn());  // spent, still shown
    EXPECT_TRUE(r.keyCells[0]->gameObject().activeSelf());
    EXPECT_TRUE(r.chests[0]->Selectable->isOn());
    EXPECT_FALSE(r.chests[0]->Selectable->Click());  // opened: no longer clickable
    if (!firstIsHero) {
        ASSERT_EQ(r.coins->paid.size(), 1u);
        EXPECT_EQ(r.chests[0]->Text()->text(), std::to_string(r.coins->paid[0]));
        EXPECT_TRUE(r.chests[0]->Text()->gameObject().activeSelf());
        // The feedback must come from the tapped chest itself, and exactly once.
        EXPECT_EQ(r.feedback->from, (std::vector<Engine::Component*>{r.chests[0]}));
    }
    r.Open(1);
    EXPECT_EQ(r.keys->KeysLeft(), 0u);
    // The last key spent: the key video at once, no-thanks three seconds later.
    EXPECT_TRUE(r.Shown(r.keyVideo));
    EXPECT_FALSE(r.Shown(r.noThanks));
    // The two steps straddle the three-second delay: 2.9 s is still too early, and 2.9 + 0.2 = 3.1
    // s is past it.
    r.economy.driver.StepSeconds(2.9);
    EXPECT_FALSE(r.Shown(r.noThanks));
    r.economy.driver.StepSeconds(0.2);
    EXPECT_TRUE(r.Shown(r.noThanks));

    // Copies of both lists are taken before the tap, so the comparison below catches any extra
    // prize, whether coins or hero.
    const auto paid = r.coins->paid;
    const auto given = r.hero->given;
    // The click is accepted because the chest is still interactable, but with no key the room must
    // leave the toggle off and keep the chest tappable for after a key video.
    EXPECT_TRUE(r.chests[2]->Selectable->Click());  // tapped with no key left
    EXPECT_FALSE(r.chests[2]->Selectable->isOn());
    EXPECT_TRUE(r.chests[2]->Selectable->IsInteractable());
    EXPECT_EQ(r.coins->paid, paid);
    EXPECT_EQ(r.hero->given, given);
    // Nine chests less the two opened leaves 7; the tap without a key must not be counted.
    EXPECT_EQ(r.room->ChestsToOpen(), 7u);
}

TEST(ChestRoom, ARoomOpenedToTheLastChestHoldsTheHeroExactlyOnceAndCoinsInTheRangeElsewhere) {
    // Five chests: two keys, then three from the video, so every chest is opened. Whatever the draws, the
    // hero is in exactly one of them (surely in the last one if not before), given for nothing.
    for (std::uint64_t seed = 1; seed <= 24; ++seed) {
        // Names the seed in any failure message, so that the failing draw can be repeated alone.
        SCOPED_TRACE(seed);
        ChestRoom r(seed, 5);
        r.Visit();
        int heroes = 0;
        for (std::size_t i = 0; i < 5; ++i) {
            // The two starting keys are spent on chests 0 and 1, so the video has to come before
            // chest 2. With its three keys, 2 + 3 = 5 chests can be opened.
            if (i == 2) r.WatchKeyVideo();
            if (r.Open(i)) {
                ++heroes;
                // A hero chest shows the hero's picture in place of an amount, so its label must
                // stay hidden.
                EXPECT_FALSE(r.chests[i]->Text()->gameObject().activeSelf());
                EXPECT_EQ(r.chests[i]->Image()->sprite.name, "hero_cowboy");
            }
        }
        EXPECT_EQ(heroes, 1);
        EXPECT_EQ(r.hero->given, (std::vector<std::pair<PersonType, int>>{{PersonType::Cowboy, 0}}));
        // Five chests less the one with the hero leaves four payments, so a hero chest must not
        // pay coins as well.
        EXPECT_EQ(r.coins->paid.size(), 4u);
        for (int amount : r.coins->paid) {
            // Both ends belong to the range: 30 and 79 are allowed amounts.
            EXPECT_GE(amount, 30);
            EXPECT_LE(amount, 79);
        }
    }
}

// Covers the path on which the one video of the visit has been used: when the keys run out again,
// the room has to offer Continue, since another video is no longer available.
TEST(ChestRoom, AfterTheKeyVideoTheLastKeyShowsContinueAndNoThanksGoesAway) {
    ChestRoom r;
    r.Visit();
    r.Open(0);
    r.Open(1);
    r.WatchKeyVideo();
    EXPECT_FALSE(r.Shown(r.keyVideo));
    // The video is spent, and this is what decides between the key video and Continue when the
    // next last key goes.
    EXPECT_EQ(r.room->Attempts(), 0);
    EXPECT_EQ(r.keys->KeysLeft(), 3u);
    for (auto* key : r.keyCells) EXPECT_TRUE(key->gameObject().activeSelf());
    // The no-thanks reveal of the first two keys was cancelled by the key video's click.
    r.economy.driver.StepSeconds(4);
    EXPECT_FALSE(r.Shown(r.noThanks));
    // These three taps spend the video's keys, and the third brings the count back to zero.
    r.Open(2);
    r.Open(3);
    r.Open(4);
    EXPECT_TRUE(r.Shown(r.continueButton));
    EXPECT_FALSE(r.Shown(r.keyVideo));
    // Past the three-second delay again: with Continue on show, the delayed no-thanks button must
    // not appear beside it.
    r.economy.driver.StepSeconds(3.1);
    EXPECT_FALSE(r.Shown(r.noThanks));
    ASSERT_TRUE(r.continueButton->Click());
    EXPECT_FALSE(r.Shown(r.continueButton));
    // The results panel is requested before the extra state, and the win panel itself ends up
    // closed.
    EXPECT_EQ(r.actions, (std::vector<std::string>{"OpenPanel Results", "OpenExtraState Results true"}));
    EXPECT_FALSE(r.panel->IsOpen());
}

TEST(ChestRoom, AFailedKeyVideoShowsTheKeyVideoAndNoThanksAtOnceAndNoThanksLeaves) {
    ChestRoom r;
    r.Visit();
    r.Open(0);
    r.Open(1);
    // Without a connection the video cannot be shown, so the click takes the failure path instead
    // of granting keys.
    r.application.reachability = Engine::InternetReachability::NotReachable;
    ASSERT_TRUE(r.keyVideo->Click());
    EXPECT_TRUE(r.Shown(r.keyVideo));
    // No time is stepped between the click and this check, so the button must not wait for its
    // usual three seconds.
    EXPECT_TRUE(r.Shown(r.noThanks));
    EXPECT_EQ(r.keys->KeysLeft(), 0u);
    // A failed video does not use up the attempt, so the player may try again.
    EXPECT_EQ(r.room->Attempts(), 1);
    ASSERT_TRUE(r.noThanks->Click());
    EXPECT_FALSE(r.Shown(r.noThanks));
    EXPECT_FALSE(r.Shown(r.keyVideo));
    EXPECT_EQ(r.actions, (std::vector<std::string>{"OpenPanel Results", "OpenExtraState Results true"}));
}

TEST(ChestRoom, ClosingRestoresTheKeysAndANewVisitStartsAfresh) {
    ChestRoom r;
    // The pictures are set after the constructor has run CreateLevel but before the first visit.
    // The room must bring back exactly this look after closing, even for a chest whose picture it
    // changed.
    for (auto* chest : r.chests) chest->Image()->sprite = {"chest_closed", {112, 112}};
    const std::string closedLook = "chest_closed";
    r.Visit();
    r.Open(0);
    r.Open(1);
    r.WatchKeyVideo();
    r.Open(2);
    // The level is closed with two keys and six chests left over, so the reset has to deal with
    // both used and unused cells.
    r.state->CloseLevel();
    for (auto* key : r.keyCells) {
        EXPECT_FALSE(key->gameObject().activeSelf());
        // Spent keys were switched off, and closing has to switch them on again as well as hide
        // them.
        EXPECT_TRUE(key->Selectable->isOn());
    }
    r.Visit();
    EXPECT_EQ(r.keys->KeysLeft(), 2u);
    EXPECT_EQ(r.room->Attempts(), 1);
    EXPECT_FALSE(r.room->IsPrizeAchieved());
    EXPECT_EQ(r.room->ChestsToOpen(), 9u);
    for (auto* chest : r.chests) {
        EXPECT_FALSE(chest->Selectable->isOn());
        EXPECT_TRUE(chest->Selectable->IsInteractable());
        // Closed again: no amount of the last visit, the closed chest's picture.
        EXPECT_FALSE(chest->_text->gameObject().activeSelf());
        EXPECT_EQ(chest->_text->text(), "");
        EXPECT_EQ(chest->Image()->sprite.name, closedLook);
    }
    // The chest opened last visit opens again, once, with this visit's handler only.
    const auto paid = r.coins->paid.size() + r.hero->given.size();
    // The two list sizes are added because this chest may hold either prize on the new draw. A
    // handler left over from the last visit would answer too and make the sum grow by 2.
    r.Open(0);
    EXPECT_EQ(r.coins->paid.size() + r.hero->given.size(), paid + 1);
}

// Puts the questions straight to KeyFunc without a visit, so the cells start hidden and the counts
// come from these calls alone.
TEST(ChestKeyService, AnswersEachKeyQuestion) {
    ChestRoom r;
    auto ask = [&](KeysEvents e, int count) { return r.state->KeyFunc(e, count); };
    // Asking for 5 is answered with false, yet the three existing cells are still handed out.
    EXPECT_FALSE(ask(KeysEvents::OnKeyRequired, 5));  // more than the three cells: those that exist
    EXPECT_EQ(r.keys->KeysLeft(), 3u);
    for (auto* key : r.keyCells) EXPECT_TRUE(key->gameObject().activeSelf());
    // The answers fit a strict comparison of keys left with the count: 3 > 2 is true, 3 > 3 is
    // false, and with none left 0 > 0 is false too.
    EXPECT_TRUE(ask(KeysEvents::OnKeyChecked, 2));
    EXPECT_FALSE(ask(KeysEvents::OnKeyChecked, 3));
    // A key is spent from the front of the row, so cell 0 goes off while cell 1 stays on.
    EXPECT_TRUE(ask(KeysEvents::OnKeyUsed, 1));
    EXPECT_FALSE(r.keyCells[0]->Selectable->isOn());
    EXPECT_TRUE(r.keyCells[1]->Selectable->isOn());
    // Clearing hides the cells still held as keys. Cell 0 was spent earlier, so it is left as it
    // was.
    EXPECT_TRUE(ask(KeysEvents::OnKeysCleared, 0));
    EXPECT_EQ(r.keys->KeysLeft(), 0u);
    EXPECT_TRUE(r.keyCells[0]->gameObject().activeSelf());  // spent before: no longer the service's
    EXPECT_FALSE(r.keyCells[1]->gameObject().activeSelf());
    EXPECT_FALSE(r.keyCells[2]->gameObject().activeSelf());
    EXPECT_TRUE(ask(KeysEvents::OnKeyUsed, 1));  // nothing left to spend: no harm
    EXPECT_FALSE(ask(KeysEvents::OnKeyChecked, 0));
    // A value outside the questions asked above gets false instead of an error.
    EXPECT_FALSE(ask(static_cast<KeysEvents>(9), 0));
}

}  // namespace
