// The consent, rate-us and cloud-reward panels, each in a small scene with the data manager on in-memory stores.
#include <gtest/gtest.h>

#include "../EconomyFixture.h"
#include "Engine/Log.h"
#include "Engine/Platform/Application.h"
#include "Engine/Platform/FakeAdsMediation.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/WallClock.h"
#include "Scripts/Controllers/UIControllers/BaseUIPanelController.h"
#include "Scripts/Controllers/UIControllers/CloudRewardPanel.h"
#include "Scripts/Controllers/UIControllers/PrivacyPolicyPanel.h"
#include "Scripts/Controllers/UIControllers/ReviewPanel.h"
#include "Scripts/Managers/AdsManager.h"

namespace {

using Assets::Scripts::Controllers::BaseUIPanelController;
using Assets::Scripts::Controllers::CloudRewardPanel;
using Assets::Scripts::Controllers::PrivacyPolicyPanel;
using Assets::Scripts::Controllers::ReviewPanel;
using Assets::Scripts::Enum::GameManagerEvents;
using Assets::Scripts::Enum::LevelManagerEnum;
using Assets::Scripts::Enum::PanelTypeEnum;

Engine::Button& AddButton(Engine::Scene& scene, Engine::GameObject& parent, const char* name) {
    auto& go = scene.CreateObject(name, &parent.transform());
    return go.AddComponent<Engine::Button>();
}

// --- Consent ------------------------------------------------------------------------------------------------

// One start of the game: a new scene on the same preference store and application.
struct ConsentRun {
    // The canvas starts disabled, so an enabled one shows that the panel asks for consent. The
    // single frame wakes the panel, and it is also enough to remove it when consent is already
    // stored.
    explicit ConsentRun(Engine::MemoryPreferenceStore& prefs, Engine::FakeApplication& app) {
        auto& scene = *driver.scene;
        root = &scene.CreateObject("Consent");
        canvas = &root->AddComponent<Engine::Canvas>();
        canvas->SetEnabled(false);
        panel = &root->AddComponent<PrivacyPolicyPanel>();
        panel->_selfCanvas = canvas;
        panel->_acceptPPButton = &AddButton(scene, *root, "Accept");
        panel->_readPPButton = &AddButton(scene, *root, "Read");
        panel->_declinePPButton = &AddButton(scene, *root, "Decline");
        panel->_privacyPolicyURL = "https://typebattle.example/privacy";
        panel->_preferences = &prefs;
        panel->_application = &app;
        rootRef = root;
        driver.Step();
    }
    // The reference turns null once the object is destroyed, while the raw pointers below keep
    // their old values. After acceptance and a frame, those must not be used any more.
    [[nodiscard]] bool Gone() const { return !rootRef.Get(); }
    TestSupport::FrameDriver driver;
    Engine::GameObject* root = nullptr;
    Engine::Ref<Engine::GameObject> rootRef;
    Engine::Canvas* canvas = nullptr;
    PrivacyPolicyPanel* panel = nullptr;
};

// Three runs share one preference store, and each block ends its run's scene before the next
// starts, so the answer travels through the store.
TEST(PrivacyPolicyPanel, ShowsAtEveryStartUntilAcceptedAndDecliningQuits) {
    Engine::MemoryPreferenceStore prefs;
    Engine::FakeApplication app;
    {
        ConsentRun first(prefs, app);
        EXPECT_TRUE(first.canvas->enabled());
        // The fallback of -1 tells an absent key from a stored 0: showing the panel already writes
        // 0, and declining leaves it there.
        EXPECT_EQ(prefs.GetInt(PrivacyPolicyPanel::_privacyPolicyKey, -1), 0);
        first.panel->_readPPButton->Click();
        EXPECT_EQ(app.OpenedUrls(), std::vector<std::string>{"https://typebattle.example/privacy"});
        first.panel->_declinePPButton->Click();
        EXPECT_TRUE(app.QuitRequested());
        EXPECT_EQ(prefs.GetInt(PrivacyPolicyPanel::_privacyPolicyKey, -1), 0);
    }
    // A fresh application, since the quit requested in the first run would still be set on the
    // other.
    Engine::FakeApplication again;
    {
        ConsentRun second(prefs, again);
        EXPECT_TRUE(second.canvas->enabled()) << "declined: asked again at the next start";
        const int saves = prefs.SaveCount();
        second.panel->_acceptPPButton->Click();
        EXPECT_FALSE(second.canvas->enabled());
        EXPECT_EQ(prefs.GetInt(PrivacyPolicyPanel::_privacyPolicyKey, -1), 1);
        EXPECT_GT(prefs.SaveCount(), saves) << "consent is written at once";
        // Accepting hides the canvas at once, but the object goes with the next frame.
        second.driver.Step();
        EXPECT_TRUE(second.Gone());
        EXPECT_FALSE(again.QuitRequested());
    }
    ConsentRun third(prefs, again);
    EXPECT_TRUE(third.Gone()) << "accepted: never shown again";
}

// The key exists but holds text where a number is expected, and this counts as not accepted.
TEST(PrivacyPolicyPanel, AStoredValueOfAnotherTypeAsksAgain) {
    Engine::MemoryPreferenceStore prefs;
    Engine::FakeApplication app;
    prefs.SetString(PrivacyPolicyPanel::_privacyPolicyKey, "yes");
    ConsentRun run(prefs, app);
    EXPECT_FALSE(run.Gone());
    EXPECT_TRUE(run.canvas->enabled());
}

// The address is replaced after the panel has woken, so it is read at the click. The failed
// opening leaves the panel in place with the answer still to give.
TEST(PrivacyPolicyPanel, AnAddressThatCannotBeOpenedIsLoggedAndTheChoiceStays) {
    Engine::MemoryPreferenceStore prefs;
    Engine::FakeApplication app;
    ConsentRun run(prefs, app);
    run.panel->_privacyPolicyURL = "file:///etc/passwd";
    Engine::LogCapture log;
    run.panel->_readPPButton->Click();
    EXPECT_TRUE(app.OpenedUrls().empty());
    EXPECT_TRUE(log.Contains("privacy policy page could not be opened", Engine::LogLevel::Error));
    EXPECT_TRUE(run.canvas->enabled());
}

// --- Rate us ------------------------------------------------------------------------------------------------

struct ReviewFixture : ::testing::Test {
    EconomyTest::Economy economy;
    Engine::FakeApplication app;
    ReviewPanel* panel = nullptr;
    Engine::Canvas* canvas = nullptr;
    Engine::GameObject* root = nullptr;
    Engine::Ref<Engine::GameObject> rootRef;

    // A separate call rather than SetUp, so that a test can fill the preferences before the panel
    // wakes and looks for an earlier acceptance.
    void Build() {
        auto& scene = economy.scene();
        root = &scene.CreateObject("RateUs");
        rootRef = root;
        canvas = &root->AddComponent<Engine::Canvas>();
        canvas->SetEnabled(false);
        panel = &root->AddComponent<ReviewPanel>();
        for (int i = 0; i < 5; ++i)
            panel->_starsImages.push_back(&scene.CreateObject("Star", &root->transform()).AddComponent<Engine::Image>());
        panel->_fillStarSprite = {"star_filled", {64, 64}};
        panel->_emptyStarSprite = {"star_empty", {64, 64}};
        panel->_acceptButton = &AddButton(scene, *root, "Rate");
        panel->_declineButton = &AddButton(scene, *root, "NotNow");
        panel->_selfCanvas = canvas;
        panel->_dataManager = economy.data;
        panel->_androidURL = "https://typebattle.example/store/android";
        panel->_iosURL = "https://typebattle.example/store/ios";
        panel->_preferences = &economy.prefs;
        panel->_application = &app;
        economy.Start();
    }
    // Hands the package straight to the panel, so no publisher has to be wired.
    void Announce(GameManagerEvents event, LevelManagerEnum state = LevelManagerEnum::Default) {
        ReviewPanel::Packer package;
        package.Event = event;
        package.ManagerType = state;
        panel->RequireUpdate(package);
    }
    void Battles(int n) {
        for (int i = 0; i < n; ++i) Announce(GameManagerEvents::OnBattleStarted);
    }
    void Menu() { Announce(GameManagerEvents::OnLevelLoaded, LevelManagerEnum::MainMenu); }
    // Draws the row as text, an asterisk for a filled star and a dot for any other, judged by the
    // sprite's name, so one comparison covers all five.
    [[nodiscard]] std::string Stars() const {
        std::string s;
        for (auto* star : panel->_starsImages) s += star->sprite.name == "star_filled" ? '*' : '.';
        return s;
    }
};

// Battles are counted when they start, and the menu decides: two are too few, while after the
// third the offer stays due over another level until the menu loads. The offer sets the counter
// back to 0, so three more are needed.
TEST_F(ReviewFixture, OfferedOnTheMenuAfterEveryThirdBattleStartedUntilAccepted) {
    Build();
    Battles(2);
    Menu();
    EXPECT_FALSE(canvas->enabled());
    Battles(1);
    Announce(GameManagerEvents::OnLevelLoaded, LevelManagerEnum::KeyDash);  // not the menu
    EXPECT_FALSE(canvas->enabled());
    Menu();
    EXPECT_TRUE(canvas->enabled());
    EXPECT_EQ(Stars(), "*....");
    EXPECT_EQ(panel->RateUsCounter(), 0);

    panel->_declineButton->Click();
    EXPECT_FALSE(canvas->enabled());
    Battles(2);
    Menu();
    EXPECT_FALSE(canvas->enabled());
    Battles(1);
    Menu();
    EXPECT_TRUE(canvas->enabled());
}

TEST_F(ReviewFixture, StarsFillUpToTheTouchedOne) {
    Build();
    // Touching index 3 fills indices 0 to 3, four stars. The last step goes from 4 down to 1, so
    // stars beyond the touched one must be emptied again.
    for (auto [touched, stars] : {std::pair{0, "*...."}, std::pair{3, "****."}, std::pair{4, "*****"}, std::pair{1, "**..."}}) {
        panel->SetRateOnClick(touched);
        EXPECT_EQ(Stars(), stars) << touched;
    }
}

TEST_F(ReviewFixture, AcceptingPaysOpensTheStoreAndIsNeverOfferedAgain) {
    Build();
    const int coins = economy.record().CoinBucket.Valuation();
    Battles(3);
    Menu();
    // The payment of 400 coins, the store page, the closed canvas and the stored flag are all
    // checked before another frame runs.
    panel->_acceptButton->Click();
    EXPECT_EQ(economy.record().CoinBucket.Valuation(), coins + 400);
    EXPECT_EQ(app.OpenedUrls(), std::vector<std::string>{"https://typebattle.example/store/android"});
    EXPECT_FALSE(canvas->enabled());
    EXPECT_EQ(economy.prefs.GetInt(ReviewPanel::RATE_US_INDENTIFIER), 1);
    // Sent before the next step, while the panel object still exists and its pointer may be used;
    // the frame after that destroys it.
    Battles(3);
    Menu();
    EXPECT_FALSE(canvas->enabled()) << "gone for the rest of the run";
    economy.driver.Step();
    EXPECT_FALSE(rootRef.Get());
}

TEST_F(ReviewFixture, AcceptedInAnEarlierRunItIsGoneAtWake) {
    economy.prefs.SetInt(ReviewPanel::RATE_US_INDENTIFIER, 1);
    Build();
    economy.driver.Step();
    EXPECT_FALSE(rootRef.Get());
}

TEST_F(ReviewFixture, AMissingStoreAddressStillPaysAndCloses) {
    Build();
    // Cleared after the start, so the address is read at the click. The reward does not depend on
    // the page opening.
    panel->_androidURL.clear();
    Battles(3);
    Menu();
    Engine::LogCapture log;
    const int coins = economy.record().CoinBucket.Valuation();
    panel->_acceptButton->Click();
    EXPECT_TRUE(log.Contains("store page could not be opened", Engine::LogLevel::Error));
    EXPECT_EQ(economy.record().CoinBucket.Valuation(), coins + 400);
    EXPECT_FALSE(canvas->enabled());
}

// --- Cloud reward -------------------------------------------------------------------------------------------

struct CloudFixture : ::testing::Test {
    EconomyTest::Economy economy;
    Engine::FakeApplication app;
    Engine::FakeAdsMediation mediation;
    // Wall time for the reward stamps. It is separate from the driver's clock given to the ads, so
    // tests age a stamp by advancing this one and not by stepping frames.
    Engine::FakeWallClock clock;
    Assets::Scripts::Managers::AdsManager* ads = nullptr;
    BaseUIPanelController* menu = nullptr;
    CloudRewardPanel* panel = nullptr;
    Engine::GameObject* cloud = nullptr;

    void SetUp() override {
        auto& scene = economy.scene();
        mediation.clock = &economy.driver.clock;
        ads = &scene.CreateObject("Ads").AddComponent<Assets::Scripts::Managers::AdsManager>();
        ads->_mediation = &mediation;
        ads->_application = &app;
        ads->_preferences = &economy.prefs;
        menu = &scene.CreateObject("Menu").AddComponent<BaseUIPanelController>();
        auto& shop = scene.CreateObject("Shop");
        cloud = &scene.CreateObject("Cloud", &shop.transform());
        cloud->SetActive(false);
        // The panel sits on the shop, not on the cloud it switches: the cloud can be inactive
        // while the panel goes on listening.
        panel = &shop.AddComponent<CloudRewardPanel>();
        panel->_dataManager = economy.data;
        panel->_adsManager = ads;
        panel->_mainUIPanelController = menu;
        panel->_cloudPanel = cloud;
        panel->_getRewardButton = &AddButton(scene, shop, "GetReward");
        panel->_preferences = &economy.prefs;
        panel->_clock = &clock;
        economy.Start();
    }
    // The panel learns of a shop visit from the menu's open-panel action, so raising that is
    // enough.
    void OpenShop() { menu->OpenPanelAction.Raise(PanelTypeEnum::Shop); }
    // Runs one claim up to the video's outcome, watched to the end or closed early. The frame
    // after it lets the result reach the panel.
    void Claim(bool watched) {
        mediation.rewardedReady = true;
        panel->_getRewardButton->Click();
        if (watched)
            mediation.CompleteRewardedVideo();
        else
            mediation.CloseRewardedVideo();
        economy.driver.Step();
    }
    [[nodiscard]] std::string Stamp() const { return economy.prefs.GetString(CloudRewardPanel::_cloudRewardTimeKey); }
};

// Opening another panel neither shows the cloud nor writes a stamp; the first shop visit does
// both, and the stamp is the wall time in seconds kept as text.
TEST_F(CloudFixture, TheFirstShopVisitShowsTheCloudAndStampsThatVisit) {
    menu->OpenPanelAction.Raise(PanelTypeEnum::Settings);
    EXPECT_FALSE(cloud->activeSelf());
    EXPECT_FALSE(economy.prefs.HasKey(CloudRewardPanel::_cloudRewardTimeKey));
    OpenShop();
    EXPECT_TRUE(cloud->activeSelf());
    EXPECT_EQ(Stamp(), std::to_string(clock.UnixSeconds()));
}

TEST_F(CloudFixture, AClaimPaysHidesTheCloudAndItReturnsOnlyAfterTheResetTime) {
    OpenShop();
    const int coins = economy.record().CoinBucket.Valuation();
    Claim(true);
    EXPECT_FALSE(cloud->activeSelf());
    EXPECT_EQ(economy.record().CoinBucket.Valuation(), coins + 400);
    EXPECT_EQ(Stamp(), std::to_string(clock.UnixSeconds()));

    // The wait counts from the stamp, and the cloud returns when more than 300 s have passed: not
    // at 299, not at 300, but at 301. Visits that find it hidden must leave the stamp alone, or
    // the wait would begin anew.
    clock.AdvanceSeconds(299);
    OpenShop();
    EXPECT_FALSE(cloud->activeSelf());
    clock.AdvanceSeconds(1);
    OpenShop();
    EXPECT_FALSE(cloud->activeSelf()) << "300 seconds is not more than 300";
    clock.AdvanceSeconds(1);
    OpenShop();
    EXPECT_TRUE(cloud->activeSelf());
}

TEST_F(CloudFixture, AVideoNotWatchedToTheEndOrOfflineGivesNothingAndKeepsTheCloud) {
    OpenShop();
    const std::string stamp = Stamp();
    const int coins = economy.record().CoinBucket.Valuation();
    // Ten seconds pass so that a stamp written by mistake would differ from the one kept above.
    clock.AdvanceSeconds(10);
    Claim(false);
    // The second attempt fails for lack of a connection; coins, cloud and stamp are checked once
    // for both attempts.
    app.reachability = Engine::InternetReachability::NotReachable;
    panel->_getRewardButton->Click();
    EXPECT_TRUE(cloud->activeSelf());
    EXPECT_EQ(economy.record().CoinBucket.Valuation(), coins);
    EXPECT_EQ(Stamp(), stamp);
}

TEST_F(CloudFixture, ADamagedStampStartsAgainAsOnTheFirstVisit) {
    // Digits followed by letters and a number too big for 64 bits are refused as a whole: 12abc is
    // not taken as 12.
    for (const char* bad : {"", "12abc", "99999999999999999999999"}) {
        economy.prefs.SetString(CloudRewardPanel::_cloudRewardTimeKey, bad);
        // The earlier pass left the cloud active, so it is hidden again for the next check to mean
        // anything.
        cloud->SetActive(false);
        Engine::LogCapture log;
        OpenShop();
        EXPECT_TRUE(cloud->activeSelf()) << bad;
        EXPECT_EQ(Stamp(), std::to_string(clock.UnixSeconds())) << bad;
        EXPECT_TRUE(log.Contains("not a number", Engine::LogLevel::Error)) << bad;
    }
    economy.prefs.SetInt(CloudRewardPanel::_cloudRewardTimeKey, 5);  // a number, not the text this panel writes
    cloud->SetActive(false);
    OpenShop();
    EXPECT_TRUE(cloud->activeSelf());
    EXPECT_EQ(Stamp(), std::to_string(clock.UnixSeconds()));
}

}  // namespace
