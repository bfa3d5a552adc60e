// The battle's gift chain and the end-of-level objects, driven by the game manager's announcements.

#include <gtest/gtest.h>

#include <vector>

#include "Corvel/Legacy/EventSystems/Publisher.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Toggle.h"
#include "FrameDriver.h"
#include "Scripts/Data/LevelData.h"
#include "Scripts/Helpers/StatServices/BattleProgressServices.h"

namespace {

using namespace Assets::Scripts;
using Enum::GameManagerEvents;

// Stands in for the game manager, so a test can send any announcement with any round numbers.
class GameStub : public Engine::Component, public Corvel::EventSystems::Publisher<GameManagerEvents> {
public:
    // The level data is a local, so the pointer in the packer is good only while the listeners
    // run; none may keep it. The defaults describe round 1 of a four-round battle, and withLevel =
    // false leaves the pointer as the packer sets it.
    void Announce(GameManagerEvents e, int current = 1, int count = 4, bool withLevel = true) {
        Data::LevelData level(current, count);
        Packer a;
        a.Sender = this;
        a.Event = e;
        if (withLevel) a.LevelData = &level;
        RaiseOnTriggered(a);
    }
};

// A booted scene with a gift chain of the given length that has already heard OnGameInitialized,
// so the links are recorded when a test begins.
struct Chain {
    TestSupport::FrameDriver driver;
    GameStub* game = nullptr;
    Helpers::GiftChainService* chain = nullptr;
    std::vector<UIElements::DisplayableGiftLink*> links;

    explicit Chain(int linkCount) {
        auto& go = driver.scene->CreateObject("Chain");
        game = &go.AddComponent<GameStub>();
        auto& container = go.AddComponent<UIElements::GiftContainer>();
        for (int i = 0; i < linkCount; ++i) {
            auto& l = driver.scene->CreateObject("Link", &go.transform());
            auto& link = l.AddComponent<UIElements::DisplayableGiftLink>();
            link._cellImage = &l.AddComponent<Engine::Image>();
            link.Selectable = &l.AddComponent<Engine::Toggle>();
            // The container and links are filled in the same order, so an index in Lit is also the
            // link's index in the container.
            container.Elements.push_back(&link);
            links.push_back(&link);
        }
        chain = &go.AddComponent<Helpers::GiftChainService>();
        chain->_invokers = {Engine::Ref<Engine::Component>(game)};
        chain->_container = &container;
        chain->_giftSprite = {"gift", {64, 64}};
        // Three lists drive the chain: initializing events record the links, invoking events
        // change their lights, and closing events clear the record.
        chain->_initializingEvents = {GameManagerEvents::OnGameInitialized};
        chain->_invokingEvents = {GameManagerEvents::OnLevelComplete, GameManagerEvents::OnBattleComplete, GameManagerEvents::OnBattleStarted};
        chain->_closingEvents = {GameManagerEvents::OnBattleEnded};
        driver.scene->Boot();
        // Sent after Boot, once the chain has had its start-up and can be listening to the stub.
        game->Announce(GameManagerEvents::OnGameInitialized);
    }
    std::vector<bool> Lit() const {
        std::vector<bool> lit;
        for (auto* link : links) lit.push_back(link->Selectable->isOn());
        return lit;
    }
};

TEST(GiftChain, AFourRoundBattleLightsALinkPerWonRoundAndTheGiftForTheBattle) {
    Chain c(5);
    // Four rounds and five links: the link at index 4, equal to the round count, carries the gift.
    EXPECT_EQ(c.chain->Recorded(), 5u);
    EXPECT_EQ(c.links[4]->Image()->sprite.name, "gift");
    EXPECT_EQ(c.links[4]->Holder(), 4);
    // With four rounds to a battle, round r lights link (r - 1) % 4, so rounds 1 to 3 light links
    // 0 to 2.
    for (int round = 1; round <= 3; ++round) c.game->Announce(GameManagerEvents::OnLevelComplete, round);
    EXPECT_EQ(c.Lit(), (std::vector<bool>{true, true, true, false, false}));
    c.game->Announce(GameManagerEvents::OnBattleComplete, 4);
    EXPECT_EQ(c.Lit(), (std::vector<bool>{true, true, true, false, true}));  // link 3 is lit by no event
    // A new battle switches the lights off but keeps the links recorded, or the next completed
    // round could light nothing.
    c.game->Announce(GameManagerEvents::OnBattleStarted);
    EXPECT_EQ(c.Lit(), std::vector<bool>(5, false));
    // The second battle's rounds 5 to 7 light the same links.
    c.game->Announce(GameManagerEvents::OnLevelComplete, 6);
    // Round 6 is the second of its battle: (6 - 1) % 4 = 1.
    EXPECT_EQ(c.Lit(), (std::vector<bool>{false, true, false, false, false}));
    c.game->Announce(GameManagerEvents::OnBattleEnded);
    EXPECT_EQ(c.chain->Recorded(), 0u);
    EXPECT_EQ(c.Lit(), std::vector<bool>(5, false));
}

TEST(GiftChain, AShortContainerRecordsTheLinksItHasAndGetsNoGiftPicture) {
    Chain c(3);
    EXPECT_EQ(c.chain->Recorded(), 3u);
    // The gift belongs to index 4, which three links do not reach, so no other link may take the
    // picture instead.
    for (auto* link : c.links) EXPECT_TRUE(link->Image()->sprite.empty());
    c.game->Announce(GameManagerEvents::OnLevelComplete, 3);
    // Round 3 has lit link 2, the last one. The battle's own link would be index 4, so this
    // announcement has nothing to light.
    c.game->Announce(GameManagerEvents::OnBattleComplete, 4);
    EXPECT_EQ(c.Lit(), (std::vector<bool>{false, false, true}));
    // A battle without rounds cannot be counted in: nothing changes (and nothing divides by zero).
    c.game->Announce(GameManagerEvents::OnLevelComplete, 1, 0);
    // Without level data there is no round to turn into an index, so the light on link 2 has to
    // stay.
    c.game->Announce(GameManagerEvents::OnLevelComplete, 1, 4, false);
    EXPECT_EQ(c.Lit(), (std::vector<bool>{false, false, true}));
}

TEST(EndLevelService, ShowsTheLastRoundObjectsOnEveryFourthRoundAndTheOthersElse) {
    TestSupport::FrameDriver driver;
    auto& go = driver.scene->CreateObject("EndLevel");
    auto& game = go.AddComponent<GameStub>();
    auto& lastRound = driver.scene->CreateObject("LastRound");
    auto& otherRound = driver.scene->CreateObject("OtherRound");
    auto& service = go.AddComponent<Helpers::EndLevelService>();
    service._invokers = {Engine::Ref<Engine::Component>(&game)};
    service._invokingEvent = GameManagerEvents::OnLevelLoaded;
    Helpers::EndLevelBucket last, other;
    // The key says whether the round is the last of its battle: true for multiples of the round
    // count, false for the others.
    last.SetKey(true);
    last.ObjectsToActivate = {&lastRound};
    other.SetKey(false);
    other.ObjectsToActivate = {&otherRound};
    // The braces copy both buckets, so they must be complete by now; later changes to last or
    // other would not reach the library.
    service._endLevelLibrary.Content() = {last, other};
    driver.scene->Boot();

    // 8 % 4 is 0, a last round. The entry for the other kind is used too, since its objects have
    // to be hidden.
    game.Announce(GameManagerEvents::OnLevelLoaded, 8);
    EXPECT_TRUE(lastRound.activeSelf());
    EXPECT_FALSE(otherRound.activeSelf());
    game.Announce(GameManagerEvents::OnLevelIncreased, 9);  // not its event
    EXPECT_TRUE(lastRound.activeSelf());
    game.Announce(GameManagerEvents::OnLevelLoaded, 9, 4, false);  // no level: nothing
    EXPECT_TRUE(lastRound.activeSelf());
    // 9 % 4 is 1, so the two objects swap.
    game.Announce(GameManagerEvents::OnLevelLoaded, 9);
    EXPECT_FALSE(lastRound.activeSelf());
    EXPECT_TRUE(otherRound.activeSelf());

    // Without an entry for the round's kind, nothing changes.
    service._endLevelLibrary.Content() = {other};
    // 12 % 4 is 0 and asks for the key true, which is gone. The library was replaced after Boot,
    // so this also shows that it is searched at each announcement.
    game.Announce(GameManagerEvents::OnLevelLoaded, 12);
    EXPECT_TRUE(otherRound.activeSelf());
}

}  // namespace
