// The consent, rate-us and cloud panels and the reminders, wired into the whole game.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "App/LeaveBattleQuestion.h"
#include "App/NotificationNotice.h"
#include "App/SimulatedVideoCard.h"
#include "Engine/UI/ScrollArea.h"
#include "Scripts/Controllers/UIControllers/CrossPromotionUIController.h"
#include "Scripts/Controllers/UIControllers/ShopPanels.h"
#include "Scripts/Managers/DataManager.h"
#include "App/SidePanelsAssembly.h"
#include "App/StorageAssembly.h"
#include "Engine/Log.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Label.h"
#include "GameFixture.h"
#include "Scripts/Controllers/UIControllers/BaseUIPanelController.h"
#include "Scripts/Controllers/UIControllers/CloudRewardPanel.h"
#include "Scripts/Controllers/UIControllers/PrivacyPolicyPanel.h"
#include "Scripts/Controllers/UIControllers/ReviewPanel.h"
#include "Scripts/Controllers/UIControllers/SettingsUIPanelController.h"
#include "Engine/Storage/PreferenceStore.h"
#include "Scripts/Managers/GameManager.h"
#include "Scripts/ResultRecorder.h"

namespace {

using AppTest::GameFixture;
using Assets::Scripts::Controllers::BaseUIPanelController;
using Assets::Scripts::Controllers::PrivacyPolicyPanel;
using Assets::Scripts::Controllers::ReviewPanel;
using Assets::Scripts::Enum::PanelTypeEnum;

// The tests assemble the whole game into a fixture's scene, run a few frames and then act as a
// player would: they click buttons, raise the menu's OpenPanelAction or let simulated time pass.
// Services and settings that assembly depends on are put in place before App::AssembleGame, and
// App::QuitGame closes each game that was assembled. Live finds a component even while its panel
// is hidden, so a null result means that the panel is gone or was not built, while IsShown tells
// hidden from shown. MainPanel gives the menu's controller, whose action opens the store, shop and
// settings without a click on the menu.
template <class T>
T* Live(Engine::Scene& scene) {
    return scene.FindFirst<T>(true);
}

// Goes through the panel controllers and returns the first whose type is Main, or null if there is
// none. The callers use the result unchecked, so they need an assembled scene.
BaseUIPanelController* MainPanel(Engine::Scene& scene) {
    for (auto* panel : scene.FindAll<BaseUIPanelController>(true))
        if (panel->PanelType() == PanelTypeEnum::Main) return panel;
    return nullptr;
}

// Follows the consent from the first start through reading, closing and accepting, in that order:
// closing the policy must leave the question open, and only the answer removes the panel.
TEST(SidePanelsAssembly, TheConsentPanelCoversTheFirstStartAndIsGoneOnceAccepted) {
    GameFixture game;
    App::AssembleGame(game.scene(), game.services);
    game.driver.Step(2);
    auto* consent = Live<PrivacyPolicyPanel>(game.scene());
    ASSERT_NE(consent, nullptr);
    EXPECT_TRUE(consent->_selfCanvas->IsShown());
    // Read shows the policy the game ships, in a card of its own whose text scrolls; Close goes back.
    auto& app = static_cast<Engine::FakeApplication&>(*game.services.application);
    ASSERT_NE(consent->_policyCanvas, nullptr);
    EXPECT_FALSE(consent->_policyCanvas->IsShown());
    ASSERT_TRUE(consent->_readPPButton->Click());
    EXPECT_TRUE(consent->_policyCanvas->IsShown());
    // No address may have been opened by the click: the policy is read inside the game and not
    // handed to a browser.
    EXPECT_TRUE(app.OpenedUrls().empty());
    // The search starts at the policy canvas, so a scroll area of another panel cannot satisfy the
    // test.
    auto* scroll = consent->_policyCanvas->gameObject().GetComponentInChildren<Engine::ScrollArea>();
    ASSERT_NE(scroll, nullptr);
    auto* text = scroll->content->gameObject().GetComponentInChildren<Engine::Label>();
    ASSERT_NE(text, nullptr);
    // These are case-sensitive substrings of the policy's text. A missing one is named in the
    // message and the loop goes on, so one run lists them all.
    for (const char* part : {"save", "preferences", "leaderboard", "Analytics", "typebattle", "delete"})
        EXPECT_NE(text->text().find(part), std::string::npos) << part;
    // Screen y grows upwards, so scrolling towards the end of the text raises the top edge of the
    // content. Only the direction is checked, not the distance.
    const float before = scroll->content->ScreenMax().y;
    EXPECT_TRUE(scroll->Drag({0, 200}));
    game.driver.Step();
    EXPECT_GT(scroll->content->ScreenMax().y, before) << "the policy's text does not scroll";
    ASSERT_TRUE(consent->_closePolicyButton->Click());
    EXPECT_FALSE(consent->_policyCanvas->IsShown());
    EXPECT_TRUE(consent->_selfCanvas->IsShown());
    ASSERT_TRUE(consent->_acceptPPButton->Click());
    game.driver.Step();
    // The panel must be gone and not just hidden, since Live would still find a hidden one.
    EXPECT_EQ(Live<PrivacyPolicyPanel>(game.scene()), nullptr);
    // The answer is stored as 1 under this key; other tests write the same value to start with the
    // consent already given.
    EXPECT_EQ(game.services.prefs->GetInt(PrivacyPolicyPanel::_privacyPolicyKey), 1);
    App::QuitGame(game.scene(), game.services);
}

// Declining only requests the quit. The scene still stands afterwards, so the test closes the game
// itself.
TEST(SidePanelsAssembly, DecliningTheConsentEndsTheGame) {
    GameFixture game;
    App::AssembleGame(game.scene(), game.services);
    game.driver.Step(2);
    ASSERT_TRUE(Live<PrivacyPolicyPanel>(game.scene())->_declinePPButton->Click());
    EXPECT_TRUE(game.services.application->QuitRequested());
    App::QuitGame(game.scene(), game.services);
}

TEST(SidePanelsAssembly, TheRateUsPanelOpensOnTheMenuAfterThreeBattlesStarted) {
    GameFixture game;
    const App::GameFlowObjects flow = App::AssembleGame(game.scene(), game.services);
    game.driver.Step(2);
    ASSERT_NE(flow.gameManager, nullptr);
    auto* review = Live<ReviewPanel>(game.scene());
    ASSERT_NE(review, nullptr);
    // A battle is a start and a return to the menu, with a frame run after each. The check at the
    // top of the loop sees the panel after 0, 1 and 2 battles, so it must stay hidden until the
    // third return.
    for (int battle = 1; battle <= 3; ++battle) {
        EXPECT_FALSE(review->IsShown()) << battle;
        flow.gameManager->OnGameStarted();
        game.driver.Step();
        flow.gameManager->OnMenuTranitionRequired();  // the menu, from the first round
        game.driver.Step();
    }
    EXPECT_TRUE(review->IsShown());
    ASSERT_TRUE(review->_declineButton->Click());
    // No frame runs between the click and this check, so declining has to hide the panel at once.
    EXPECT_FALSE(review->IsShown());
    App::QuitGame(game.scene(), game.services);
}

// The consent and the rate-us panel go for good once answered, taking their captions with them; a change of
// language afterwards must show every caption still there in the new language, and touch none that is gone.
TEST(SidePanelsAssembly, ChangingTheLanguageAfterASidePanelWentShowsTheRemainingCaptions) {
    // One row for each way the panels can go: answered during this run, or already answered when
    // the game starts.
    struct Case {
        const char* name;
        bool answeredBefore;  // both panels answered at an earlier start: they go as they wake
    };
    for (const Case& c : {Case{"answered now", false}, Case{"answered at an earlier start", true}}) {
        SCOPED_TRACE(c.name);
        GameFixture game;
        if (c.answeredBefore) {
            // The store is put in place and filled before assembly, so both answers are there by
            // the time the panels wake, as after an earlier run.
            game.services.prefs = std::make_unique<Engine::FilePreferenceStore>(game.dir / "data" / "preferences.json");
            game.services.prefs->SetInt(PrivacyPolicyPanel::_privacyPolicyKey, 1);
            game.services.prefs->SetInt(ReviewPanel::RATE_US_INDENTIFIER, 1);
        }
        const App::GameFlowObjects flow = App::AssembleGame(game.scene(), game.services);
        game.driver.Step(2);
        if (!c.answeredBefore) {
            // The consent is accepted first and the battles are counted after it; the rate-us
            // panel is then accepted as well, so both go within the same run.
            ASSERT_TRUE(Live<PrivacyPolicyPanel>(game.scene())->_acceptPPButton->Click());
            auto* review = Live<ReviewPanel>(game.scene());
            ASSERT_NE(review, nullptr);
            for (int battle = 1; battle <= 3; ++battle) {  // it asks on the menu after three battles
                flow.gameManager->OnGameStarted();
                game.driver.Step();
                flow.gameManager->OnMenuTranitionRequired();
                game.driver.Step();
            }
            ASSERT_TRUE(review->IsShown());
            ASSERT_TRUE(review->_acceptButton->Click());
        }
        game.driver.Step(2);  // the panels are freed at the end of the frame
        // Both panels have to be gone before the language changes, or the case of captions that no
        // longer exist would not be tested.
        ASSERT_EQ(Live<PrivacyPolicyPanel>(game.scene()), nullptr);
        ASSERT_EQ(Live<ReviewPanel>(game.scene()), nullptr);
        auto* settings = Live<Assets::Scripts::Controllers::SettingsUIPanelController>(game.scene());
        ASSERT_NE(settings, nullptr);
        MainPanel(game.scene())->OpenPanelAction.Raise(PanelTypeEnum::Settings);
        game.driver.Step();
        // Looks through the scene's labels, hidden ones included, for one whose whole text
        // matches. A caption on a closed panel therefore counts too.
        auto shows = [&](std::string_view text) {
            for (auto* label : game.scene().FindAll<Engine::Label>(true))
                if (label->text() == text) return true;
            return false;
        };
        ASSERT_TRUE(settings->_changeLanguageButton->Click());
        game.driver.Step();
        // Both directions matter: the new caption must be there, and no label may still carry the
        // old one.
        EXPECT_TRUE(shows("Играть"));
        EXPECT_FALSE(shows("Play"));
        // The second click switches back, so the captions are gone through twice after the panels
        // went.
        ASSERT_TRUE(settings->_changeLanguageButton->Click());
        game.driver.Step();
        EXPECT_TRUE(shows("Play"));
        App::QuitGame(game.scene(), game.services);
    }
}

// On the desktop a simulated video says so: the card over the whole screen with the seconds left counting down,
// gone when the video ends, and the reward paid that same moment.
TEST(SidePanelsAssembly, ASimulatedVideoShowsItsCardCountingDownAndPaysAsItEnds) {
    GameFixture game;
    game.services.headless = false;  // the desktop services, without a window
    App::AssembleGame(game.scene(), game.services);
    // Written after assembly but before the first frame, so the consent counts as given when the
    // game starts to run.
    game.services.prefs->SetInt(PrivacyPolicyPanel::_privacyPolicyKey, 1);
    game.driver.Step(2);
    auto* video = Live<App::SimulatedVideoCard>(game.scene());
    ASSERT_NE(video, nullptr);
    EXPECT_FALSE(video->IsShown());
    auto* store = Live<Assets::Scripts::Controllers::StoreUIController>(game.scene());
    ASSERT_NE(store, nullptr);
    auto* data = Live<Assets::Scripts::Managers::DataManager>(game.scene());
    // The balance is read before the video, so the later checks hold whatever amount the player
    // starts with.
    const int coins = data->PlayerData().CoinBucket.Valuation();
    MainPanel(game.scene())->OpenPanelAction.Raise(PanelTypeEnum::Store);
    game.driver.StepSeconds(2);  // the first video is ready 1.5 s after start
    ASSERT_TRUE(store->_adsStoreCoinsButton->Click());
    game.driver.Step(2);
    ASSERT_TRUE(video->IsShown());
    // Two frames have already passed and the card still reads 5; two seconds later it reads 3. A
    // second that has begun to run out is still shown as a whole one.
    EXPECT_EQ(video->countdown->text(), "5");
    game.driver.StepSeconds(2);
    EXPECT_EQ(video->countdown->text(), "3");
    EXPECT_EQ(data->PlayerData().CoinBucket.Valuation(), coins);
    // 2 + 3.1 = 5.1 seconds, just past the end of the five-second video.
    game.driver.StepSeconds(3.1);
    EXPECT_FALSE(video->IsShown());
    // The exact sum is compared, so a reward paid twice would fail as well as one not paid.
    EXPECT_EQ(data->PlayerData().CoinBucket.Valuation(), coins + store->_adsGoldCount);
    App::QuitGame(game.scene(), game.services);
}

// While the leave question is open the round's clock stands still with the game: a round of 2 s typed around
// a question left open for 6 s scores its letters over 2 s.
TEST(SidePanelsAssembly, TheLeaveQuestionStopsTheRoundsClock) {
    GameFixture game;
    App::AssembleGame(game.scene(), game.services);
    game.services.prefs->SetInt(PrivacyPolicyPanel::_privacyPolicyKey, 1);
    game.driver.Step(2);
    auto* question = Live<App::LeaveBattleQuestion>(game.scene());
    auto* recorder = Live<Assets::Scripts::ResultRecorder>(game.scene());
    ASSERT_TRUE(question && recorder);
    // The round is told to the recorder by hand through its events; no battle is played, so the
    // letters and the time are known exactly.
    Assets::Scripts::ResultRecorder::Packer round;
    round.Event = Assets::Scripts::Enum::LevelManagerEvents::OnBattleStarted;
    round.ManagerType = Assets::Scripts::Enum::LevelManagerEnum::KeyDash;
    round.LettersCount = 20;
    recorder->RequireUpdate(round);
    game.driver.StepSeconds(1);
    // The callback is empty because the test looks only at the clock and answers with the continue
    // button.
    question->Ask([] {});
    game.driver.StepSeconds(6);
    ASSERT_TRUE(question->continueButton->Click());
    game.driver.StepSeconds(1);
    // Only the event changes; the mode and the 20 letters stay as they were at the start of the
    // round.
    round.Event = Assets::Scripts::Enum::LevelManagerEvents::OnPlayerFinishedRound;
    recorder->RequireUpdate(round);
    ASSERT_EQ(recorder->TypeSpeeds().size(), 1u);
    // 20 letters over 1 + 1 = 2 seconds give 10 a second. Had the 6 seconds of the question
    // counted, it would be 20 / 8 = 2.5. The tolerance leaves room for the length of a frame.
    EXPECT_NEAR(recorder->TypeSpeeds()[0], 10.0, 0.2);
    App::QuitGame(game.scene(), game.services);
}

// The corner of the other apps shows only the apps whose address is set, and not at all without one.
TEST(SidePanelsAssembly, TheCrossPromotionCornerShowsOnlyAppsWithAnAddress) {
    for (const bool withAddress : {false, true}) {
        SCOPED_TRACE(withAddress ? "one address set" : "no address");
        GameFixture game;
        if (withAddress) {
            // Opening a stream does not create folders, so the folder has to exist first. The
            // stream is a temporary, so the file is written and closed before assembly.
            std::filesystem::create_directories(game.services.userConfigDir);
            std::ofstream(game.services.userConfigDir / "settings.json") << R"({"crossPromotionVellAddress": "https://vell.example/"})";
        }
        App::AssembleGame(game.scene(), game.services);
        game.driver.Step(2);
        auto* corner = Live<Assets::Scripts::Controllers::CrossPromotionUIController>(game.scene());
        if (!withAddress) {
            // Without an address the corner is not in the scene at all, rather than present and
            // hidden.
            EXPECT_EQ(corner, nullptr);
        } else {
            ASSERT_NE(corner, nullptr);
            // Exactly one entry: the apps without an address must not leave empty ones behind.
            ASSERT_EQ(corner->_crossPromotionDatas.size(), 1u);
            EXPECT_EQ(corner->_crossPromotionDatas[0]._appURL, "https://vell.example/");
        }
        App::QuitGame(game.scene(), game.services);
    }
}

// The menu's action is raised directly, so the consent panel, unanswered here, does not matter.
// The cloud must show within that call, as no frame runs before the check.
TEST(SidePanelsAssembly, TheCloudShowsWhenTheMenuOpensTheShop) {
    GameFixture game;
    App::AssembleGame(game.scene(), game.services);
    game.driver.Step(2);
    auto* cloud = Live<Assets::Scripts::Controllers::CloudRewardPanel>(game.scene());
    ASSERT_NE(cloud, nullptr);
    EXPECT_FALSE(cloud->_cloudPanel->activeSelf());
    MainPanel(game.scene())->OpenPanelAction.Raise(PanelTypeEnum::Shop);
    EXPECT_TRUE(cloud->_cloudPanel->activeSelf());
    App::QuitGame(game.scene(), game.services);
}

// On the desktop the reminder is kept in the data folder and shown as a notice at the first start after it
// came due; that start schedules the next one.
TEST(SidePanelsAssembly, OnTheDesktopAReminderDueSinceTheLastRunIsShownAtTheNextStart) {
    // Declared outside the runs, so the second game finds the files the first one left.
    AppTest::TempDir dir;
    auto clock = std::make_unique<Engine::FakeWallClock>();
    // The clock's ownership moves into each game and back, but the object stays where it is, so
    // this reference can still advance it between the runs.
    Engine::FakeWallClock& now = *clock;
    // One whole run of the game, from assembly to quit. The check runs while the game is still up,
    // and the clock is handed back so that the next run continues from the same time.
    auto run = [&](std::unique_ptr<Engine::IWallClock> wallClock, auto&& check) {
        GameFixture game;
        game.services.headless = false;  // the desktop services, without a window
        game.services.userDataDir = dir / "data";
        game.services.userConfigDir = dir / "config";
        game.services.wallClock = std::move(wallClock);
        App::AssembleGame(game.scene(), game.services);
        game.driver.Step(2);
        check(game);
        App::QuitGame(game.scene(), game.services);
        // The clock is moved out before the fixture is destroyed. A member is not moved implicitly
        // on return, hence the explicit move.
        return std::move(game.services.wallClock);
    };
    std::unique_ptr<Engine::IWallClock> kept = run(std::move(clock), [](GameFixture& game) {
        EXPECT_FALSE(Live<App::NotificationNotice>(game.scene())->Showing());
    });
    const auto file = dir / "data" / Engine::DesktopLocalNotifications::kFileName;
    ASSERT_TRUE(std::filesystem::exists(file));
    // The reminder lies four hours ahead, so 4 * 3600 + 1 = 14401 seconds later it is one second
    // overdue.
    now.AdvanceSeconds(4 * 3600 + 1);
    run(std::move(kept), [&](GameFixture& game) {
        auto* notice = Live<App::NotificationNotice>(game.scene());
        EXPECT_TRUE(notice->Showing());
        EXPECT_FALSE(notice->title->text().empty());
        EXPECT_TRUE(notice->canvas->IsShown());
        auto& desktop = static_cast<Engine::DesktopLocalNotifications&>(*game.services.notifications);
        // One entry only: the reminder just shown must not remain in the schedule beside the new
        // one.
        ASSERT_EQ(desktop.Scheduled().size(), 1u);
        // The new reminder counts from this start, not from the time the old one was due. The
        // exact comparison works because the fake clock does not move with the frames.
        EXPECT_EQ(desktop.Scheduled()[0].fireTimeUnixMs, now.UnixMilliseconds() + 4LL * 3600 * 1000);
        game.driver.StepSeconds(7);
        EXPECT_FALSE(notice->Showing());
    });
}

// A data folder the game may not write (here one under /sys, where nothing can be made) is told once, as a
// notice at the start, and the game runs on without saving.
TEST(SidePanelsAssembly, ADataFolderThatCannotBeWrittenIsToldAtTheStart) {
    AppTest::TempDir dir;
    // Capturing begins before the game is built, so messages from assembly are recorded too.
    Engine::LogCapture log;
    GameFixture game;
    game.services.headless = false;
    game.services.userDataDir = "/sys/typebattle-unwritable";
    // The settings folder stays an ordinary one, so the data folder is the only thing that fails.
    game.services.userConfigDir = dir / "config";
    App::AssembleGame(game.scene(), game.services);
    game.driver.Step(2);
    auto* notice = Live<App::NotificationNotice>(game.scene());
    EXPECT_TRUE(notice->Showing());
    EXPECT_EQ(notice->title->text(), "Progress is not saved");
    EXPECT_TRUE(log.Contains("the game runs without saving this time", Engine::LogLevel::Warning));
    game.driver.StepSeconds(7);
    EXPECT_FALSE(notice->Showing());
    App::QuitGame(game.scene(), game.services);
    // Checked after QuitGame, so an error logged while closing would be seen as well.
    EXPECT_FALSE(log.Contains("not saved", Engine::LogLevel::Error));
}

// Assembly has to fail with an Engine::FatalError whose text names the missing key, so that
// whoever edits the settings knows what to add.
TEST(SidePanelsAssembly, AMissingAddressStopsTheGameNamingTheKey) {
    AppTest::TempDir dir;
    // The test changes a copy, since the shipped assets are used by the other tests.
    const auto assets = dir / "assets";
    std::filesystem::copy(TB_ASSETS_DIR, assets, std::filesystem::copy_options::recursive);
    std::stringstream text;
    text << std::ifstream(assets / "settings.json").rdbuf();
    // Removes the whole entry with the space before it and the comma after it, which keeps the
    // rest valid JSON. It matches only while another entry follows this one.
    const std::string without = std::regex_replace(text.str(), std::regex(R"(\s*"storeAddress":\s*"[^"]*",)"), "");
    // If the pattern finds nothing, the test stops here instead of assembling with the address
    // still in place.
    ASSERT_NE(without, text.str());
    std::ofstream(assets / "settings.json", std::ios::trunc) << without;
    GameFixture game(assets);
    try {
        App::AssembleGame(game.scene(), game.services);
        // Reached only if assembly did not throw.
        ADD_FAILURE() << "assembled without the store address";
    } catch (const Engine::FatalError& e) {
        EXPECT_NE(std::string(e.what()).find("storeAddress"), std::string::npos) << e.what();
    }
}

}  // namespace
