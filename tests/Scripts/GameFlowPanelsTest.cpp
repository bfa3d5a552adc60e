/*
 * Builds a small scene with the main, results and lose panels, the services they need and a gate
 * for the leaderboard, then clicks buttons and checks what comes out. A click travels from the
 * button to its panel, which raises actions that a log turns into strings. State events raised by
 * a stub publisher make the gate compare the passed battles with its threshold. Build has to run
 * first in a test, because it creates the objects, boots the scene and raises the first setup
 * event.
 */
#include "Scripts/Controllers/UIControllers/GameFlowPanels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/GameObject.h"
#include "Engine/Platform/Application.h"
#include "Engine/Platform/FakeAdsMediation.h"
#include "Engine/Storage/PreferenceStore.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "FrameDriver.h"
#include "Scripts/Controllers/UIControllers/ButtonLauncher.h"
#include "Scripts/Managers/AdsManager.h"
#include "Scripts/Managers/AnalyticsManager.h"
#include "Scripts/Managers/DataManager.h"

namespace {

using namespace Assets::Scripts::Controllers;
using Assets::Scripts::Enum::LevelManagerEnum;
using Assets::Scripts::Enum::LevelManagerEvents;
using Assets::Scripts::Enum::PanelTypeEnum;
using Assets::Scripts::Managers::AdsManager;
using Assets::Scripts::Managers::AnalyticsManager;
using Assets::Scripts::Managers::DataManager;

// A publisher of state events for the leaderboard gate.
struct StatePublisher : Engine::Component, Corvel::EventSystems::Publisher<LevelManagerEvents> {
    // Only the event is filled in; the rest of the packer keeps its defaults.
    void Raise(LevelManagerEvents e) {
        Packer p;
        p.Event = e;
        RaiseOnTriggered(p);
    }
};

// Every callback a panel raises, in order, each noting whether the panel was still open.
struct ActionLog {
    std::vector<std::string> entries;
    // Declared after entries and so destroyed before it, since the callbacks behind these
    // subscriptions write to entries.
    std::vector<Engine::Subscription> subs;

    // The callbacks hold this log and the panel by address, so neither may be moved or destroyed
    // while they can still be raised.
    void Watch(BaseUIPanelController& panel) {
        // IsOpen is read when the action is raised, not when it is connected. An entry with "
        // (open)" therefore means the panel raised the action before closing, and an expected
        // entry without it also checks that order.
        auto note = [this, &panel](std::string what) {
            entries.push_back(what + (panel.IsOpen() ? " (open)" : ""));
        };
        subs.push_back(panel.OpenPanelAction.Connect([note](PanelTypeEnum t) {
            note("OpenPanel " + std::to_string(static_cast<int>(t)));
        }));
        subs.push_back(panel.OpenExtraStateAction.Connect([note](LevelManagerEnum s, bool b) {
            note("OpenExtraState " + std::to_string(static_cast<int>(s)) + (b ? " true" : " false"));
        }));
        subs.push_back(panel.ExitAction.Connect([note](bool b) { note(std::string("Exit ") + (b ? "true" : "false")); }));
        subs.push_back(panel.StartGameAction.Connect([note] { note("StartGame"); }));
        subs.push_back(panel.MoveToNextLevelAction.Connect(
            [note](bool b) { note(std::string("MoveToNextLevel ") + (b ? "true" : "false")); }));
        subs.push_back(panel.BackToMenuTryAction.Connect([note] { note("BackToMenuTry"); }));
        subs.push_back(panel.ResetProgressAction.Connect([note] { note("ResetProgress"); }));
    }
};

// Open and State build expected entries in the format that Watch writes. Changing the wording in
// one place without the other makes the comparisons fail.
std::string Open(PanelTypeEnum t) { return "OpenPanel " + std::to_string(static_cast<int>(t)); }
std::string State(LevelManagerEnum s) { return "OpenExtraState " + std::to_string(static_cast<int>(s)) + " true"; }

// The pointers stay null until Build has run. The log is the last member, so its subscriptions are
// destroyed first, before the driver and the scene with the panels.
struct PanelsFixture : ::testing::Test {
    TestSupport::FrameDriver driver;
    Engine::MemoryPreferenceStore preferences;
    Engine::FakeAdsMediation mediation;
    Engine::FakeApplication application;
    DataManager* data = nullptr;
    AnalyticsManager* analytics = nullptr;
    AdsManager* ads = nullptr;
    StatePublisher* states = nullptr;
    ButtonLauncher* gate = nullptr;
    MainUIPanelController* mainPanel = nullptr;
    ResultsUIPanelController* results = nullptr;
    LooseUIPanelController* lose = nullptr;
    Engine::GameObject* leaderboardPopUp = nullptr;
    // Keyed by names such as "Main.Shop", which the case table uses to pick a button. A reused
    // name would replace the earlier entry.
    std::map<std::string, Engine::Button*> buttons;
    ActionLog log;

    // The button becomes a child of the panel's object; PanelButtons relies on that parent link to
    // find the owning panel.
    Engine::Button& AddButton(Engine::GameObject& parent, const std::string& name) {
        auto& b = driver.scene->CreateObject(name, &parent.transform()).AddComponent<Engine::Button>();
        buttons[name] = &b;
        return b;
    }
    // The canvas and the panel sit on the same object, and the panel gets its canvas and type
    // before the scene boots.
    template <class T>
    T& AddPanel(const char* name, PanelTypeEnum type) {
        auto& go = driver.scene->CreateObject(name);
        auto& canvas = go.AddComponent<Engine::Canvas>();
        auto& panel = go.AddComponent<T>();
        panel._panelCanvas = &canvas;
        panel._panelType = type;
        return panel;
    }

    // Wires everything by hand before Boot. The services come first because the panels take
    // pointers to the gate and the ads manager. On return the scene is booted, all three panels
    // are watched and the gate has heard one setup event.
    void Build(int passedBattles) {
        auto& scene = *driver.scene;
        auto& services = scene.CreateObject("Services");
        data = &services.AddComponent<DataManager>();
        // Set before the setup event at the end of Build, because the gate judges the count when
        // it hears that event and not when the number changes.
        data->_playerData.PassedBattleCount = passedBattles;
        analytics = &services.AddComponent<AnalyticsManager>();
        analytics->_preferences = &preferences;
        analytics->_dataManager = data;
        ads = &services.AddComponent<AdsManager>();
        ads->_mediation = &mediation;
        ads->_application = &application;
        states = &services.AddComponent<StatePublisher>();
        gate = &services.AddComponent<ButtonLauncher>();
        gate->_dataManager = data;
        gate->_invokingEvents = {LevelManagerEvents::OnSetupStateLoaded};
        gate->_invokers = {Engine::Ref<Engine::Component>(states)};

        mainPanel = &AddPanel<MainUIPanelController>("Main", PanelTypeEnum::Main);
        mainPanel->_shopOpenButton = &AddButton(mainPanel->gameObject(), "Main.Shop");
        mainPanel->_prepareGameButton = &AddButton(mainPanel->gameObject(), "Main.Prepare");
        mainPanel->_settingsOpenButton = &AddButton(mainPanel->gameObject(), "Main.Settings");
        mainPanel->_openStoreButton = &AddButton(mainPanel->gameObject(), "Main.Store");
        mainPanel->_openStoreFromCoinsButton = &AddButton(mainPanel->gameObject(), "Main.StoreFromCoins");
        mainPanel->_openLeaderboardButton = &AddButton(mainPanel->gameObject(), "Main.Leaderboard");
        mainPanel->_closeLeaderboardPopUpButton = &AddButton(mainPanel->gameObject(), "Main.ClosePopUp");
        leaderboardPopUp = &scene.CreateObject("PopUp", &mainPanel->transform());
        // Hidden from the start, so a test that finds it active knows that the click showed it.
        leaderboardPopUp->SetActive(false);
        mainPanel->_leaderboardPopUp = leaderboardPopUp;
        mainPanel->_buttonLauncher = gate;

        results = &AddPanel<ResultsUIPanelController>("Results", PanelTypeEnum::Results);
        results->_backToMenuButton = &AddButton(results->gameObject(), "Results.Menu");
        results->_leaderboardButton = &AddButton(results->gameObject(), "Results.Leaderboard");
        results->_startBattleButton = &AddButton(results->gameObject(), "Results.Start");
        results->_shopButton = &AddButton(results->gameObject(), "Results.Shop");
        results->_buttonLauncher = gate;

        lose = &AddPanel<LooseUIPanelController>("Loose", PanelTypeEnum::Loose);
        lose->_nextLevelButton = &AddButton(lose->gameObject(), "Loose.Skip");
        lose->_menuButton = &AddButton(lose->gameObject(), "Loose.Menu");
        lose->_adsManager = ads;

        // Watching starts before Boot, so an action raised during start-up would also land in the
        // log and fail the exact comparisons.
        for (BaseUIPanelController* p : std::initializer_list<BaseUIPanelController*>{mainPanel, results, lose})
            log.Watch(*p);
        scene.Boot();
        // Without this event the gate would not have looked at passedBattles yet.
        states->Raise(LevelManagerEvents::OnSetupStateLoaded);
    }
};

// An empty expected list means that the button accepts the click but its panel raises no action.
struct ButtonCase {
    const char* name;
    const char* button;
    int passedBattles;
    std::vector<std::string> expected;
};

class PanelButtons : public PanelsFixture, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(PanelButtons, RaiseTheirActionsInOrderAfterClosing) {
    const auto& c = GetParam();
    Build(c.passedBattles);
    // The owner is found from the button's parent through the common base class, so one test body
    // serves all three panel types.
    BaseUIPanelController& owner =
        *buttons.at(c.button)->transform().parent()->gameObject().GetComponent<BaseUIPanelController>();
    owner.OpenPanel();
    // 3.1 seconds gets past the three-second window. The Loose.Skip row waits as well, which shows
    // that the skip button still takes a click afterwards.
    if (&owner == lose) driver.StepSeconds(3.1);  // the menu button shows after the skip offer
    // Click has to report success, so a row with no expected entries cannot pass merely because
    // the button was hidden or disabled.
    ASSERT_TRUE(buttons.at(c.button)->Click()) << c.button;
    EXPECT_EQ(log.entries, c.expected);
}

// The two Main.Leaderboard rows sit on either side of the gate: 5 battles open the leaderboard, 4
// raise nothing. Where two actions are expected, the panel change comes before the state change.
// Loose.Skip raises nothing because this test makes no rewarded video ready.
INSTANTIATE_TEST_SUITE_P(
    Table, PanelButtons,
    ::testing::Values(
        ButtonCase{"MainShop", "Main.Shop", 0, {Open(PanelTypeEnum::Shop), State(LevelManagerEnum::Shop)}},
        ButtonCase{"MainPrepare", "Main.Prepare", 0, {Open(PanelTypeEnum::Lobby), State(LevelManagerEnum::FakeLobby)}},
        ButtonCase{"MainSettings", "Main.Settings", 0, {Open(PanelTypeEnum::Settings)}},
        ButtonCase{"MainStore", "Main.Store", 0, {Open(PanelTypeEnum::Store)}},
        ButtonCase{"MainStoreFromCoins", "Main.StoreFromCoins", 0, {Open(PanelTypeEnum::Store)}},
        ButtonCase{"MainLeaderboardOpen", "Main.Leaderboard", 5, {Open(PanelTypeEnum::Leaderboard)}},
        ButtonCase{"MainLeaderboardGated", "Main.Leaderboard", 4, {}},
        ButtonCase{"MainClosePopUp", "Main.ClosePopUp", 0, {}},
        ButtonCase{"ResultsStart", "Results.Start", 5, {"StartGame"}},
        ButtonCase{"ResultsShop", "Results.Shop", 5, {Open(PanelTypeEnum::Shop), State(LevelManagerEnum::Shop)}},
        ButtonCase{"ResultsLeaderboard", "Results.Leaderboard", 5, {Open(PanelTypeEnum::Leaderboard)}},
        ButtonCase{"ResultsMenu", "Results.Menu", 5, {Open(PanelTypeEnum::Main), State(LevelManagerEnum::MainMenu)}},
        ButtonCase{"LooseMenu", "Loose.Menu", 0, {"BackToMenuTry"}},
        ButtonCase{"LooseSkipWithoutVideo", "Loose.Skip", 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

class LeaderboardGate : public PanelsFixture, public ::testing::WithParamInterface<std::pair<int, bool>> {};

TEST_P(LeaderboardGate, OpensAtFivePassedBattles) {
    const auto [battles, open] = GetParam();
    Build(battles);
    EXPECT_EQ(gate->IsEnabled(), open);
    results->OpenPanel();
    // The results panel hides a gated button, while the main panel leaves it clickable and answers
    // with the pop-up.
    EXPECT_EQ(buttons["Results.Leaderboard"]->gameObject().activeSelf(), open);
}

// 4 and 5 pin the threshold from both sides; 0 and 12 check the values further out.
INSTANTIATE_TEST_SUITE_P(PassedBattles, LeaderboardGate,
                         ::testing::Values(std::pair{0, false}, std::pair{4, false}, std::pair{5, true},
                                           std::pair{12, true}));

TEST_F(PanelsFixture, TheGateHearsOnlyItsInvokingEvents) {
    Build(0);
    data->_playerData.PassedBattleCount = 7;
    // Seven battles are enough to open the gate, but neither the new count nor an event outside
    // its list makes it look again.
    states->Raise(LevelManagerEvents::OnWinStateLoaded);
    EXPECT_FALSE(gate->IsEnabled());
    states->Raise(LevelManagerEvents::OnSetupStateLoaded);
    EXPECT_TRUE(gate->IsEnabled());
}

TEST_F(PanelsFixture, AGatedLeaderboardButtonShowsThePopUpAndKeepsTheMainPanel) {
    // Two battles are below the threshold of five, so the gate stays shut and the click takes the
    // pop-up path.
    Build(2);
    mainPanel->OpenPanel();
    ASSERT_TRUE(buttons["Main.Leaderboard"]->Click());
    EXPECT_TRUE(leaderboardPopUp->activeSelf());
    EXPECT_TRUE(mainPanel->IsOpen());
    ASSERT_TRUE(buttons["Main.ClosePopUp"]->Click());
    EXPECT_FALSE(leaderboardPopUp->activeSelf());
    // Closing the pop-up must not close the panel beneath it.
    EXPECT_TRUE(mainPanel->IsOpen());
}

TEST_F(PanelsFixture, TheStartButtonStartsTheSessionAndRecordsTheFirstLoginOnce) {
    Build(0);
    mainPanel->OpenPanel();
    // The test makes no call to the analytics manager itself; the click alone has to lead to both
    // keys being written to the preference store wired in Build.
    ASSERT_TRUE(buttons["Main.Prepare"]->Click());
    EXPECT_EQ(preferences.GetInt(AnalyticsManager::_sessionStartKey), 1);
    EXPECT_EQ(preferences.GetInt(AnalyticsManager::_firstLoginKey), 1);
    EXPECT_TRUE(analytics->AnalyticsDictionary().contains(AnalyticsManager::_Cohort_type));
}

TEST_F(PanelsFixture, LoseMenuButtonShowsAfterThreeSecondsOfTheOpenPanel) {
    Build(0);
    Engine::GameObject& menu = buttons["Loose.Menu"]->gameObject();
    lose->OpenPanel();
    EXPECT_FALSE(menu.activeSelf());
    // 2.9 and then 2.9 + 0.2 = 3.1 seconds put the checks just before and just after the
    // three-second mark.
    driver.StepSeconds(2.9);
    EXPECT_FALSE(menu.activeSelf());
    driver.StepSeconds(0.2);
    EXPECT_TRUE(menu.activeSelf());
}

TEST_F(PanelsFixture, ReopeningTheLosePanelRestartsTheWindowAndClosingCancelsIt) {
    Build(0);
    Engine::GameObject& menu = buttons["Loose.Menu"]->gameObject();
    lose->OpenPanel();
    driver.StepSeconds(2);
    lose->ClosePanel();
    EXPECT_FALSE(menu.activeSelf());
    driver.StepSeconds(2);  // the first timer would have fired here
    EXPECT_FALSE(menu.activeSelf());
    lose->OpenPanel();
    // Six seconds have now passed since the first opening but only two since the second, so a
    // timer that kept running from the first would be noticed.
    driver.StepSeconds(2);
    EXPECT_FALSE(menu.activeSelf());  // a full window again, not the rest of the old one
    // 2 + 1.1 = 3.1 seconds after reopening, the second window is over.
    driver.StepSeconds(1.1);
    EXPECT_TRUE(menu.activeSelf());
}

TEST_F(PanelsFixture, AWatchedSkipVideoClosesThePanelAndCountsTheRoundAsWon) {
    Build(0);
    // The video has to be ready before the click, or the click ends without any action, as in the
    // LooseSkipWithoutVideo row.
    mediation.rewardedReady = true;
    lose->OpenPanel();
    ASSERT_TRUE(buttons["Loose.Skip"]->Click());
    // Starting the video earns nothing yet; the action waits for its completion.
    EXPECT_TRUE(log.entries.empty());
    mediation.CompleteRewardedVideo();
    // One frame passes before the check, so the reward may be handled either at completion or in
    // the next update.
    driver.Step();
    // The entry lacks " (open)", so the panel had already closed when it raised the action.
    EXPECT_EQ(log.entries, std::vector<std::string>{"MoveToNextLevel true"});
    EXPECT_FALSE(lose->IsOpen());
}

}  // namespace
