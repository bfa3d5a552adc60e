// The win panel's multiplier roulette: the cursor's swing, the gain of each transition, what a stop, a skip,
// a failed video and the menu button pay, and the one delayed start of the next round.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../EconomyFixture.h"
#include "Corvel/Legacy/EventSystems/Publisher.h"
#include "Engine/Platform/Application.h"
#include "Engine/Platform/FakeAdsMediation.h"
#include "Engine/Transform.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Label.h"
#include "Scripts/BonusRoulette.h"
#include "Scripts/Controllers/UIControllers/RouletteViewUI.h"
#include "Scripts/Controllers/UIControllers/WinUIPanelController.h"
#include "Scripts/Enum/RoundInfoEnum.h"
#include "Scripts/Managers/AdsManager.h"
#include "Scripts/UIElements/Displayables/RewardCells.h"

namespace {

using namespace Assets::Scripts;
using Enum::LevelManagerEnum;
using Enum::LevelManagerEvents;
using Enum::RoundInfoEnum;

// The transition state as the roulette hears it.
class TransitionStub : public Engine::Component, public Corvel::EventSystems::Publisher<LevelManagerEvents> {
public:
    // The defaults describe the first round of a KeyDash battle; callers that care only about the
    // event, such as Close(), leave them as they are.
    void Announce(LevelManagerEvents e, RoundInfoEnum round = RoundInfoEnum::FirstBattleRound,
                  LevelManagerEnum mode = LevelManagerEnum::KeyDash) {
        Packer a;
        a.Sender = this;
        a.Event = e;
        a.RoundInfo = round;
        a.ManagerType = mode;
        RaiseOnTriggered(a);
    }
    // One visit up to the moment the player may stop or skip.
    void Open(RoundInfoEnum round, LevelManagerEnum mode = LevelManagerEnum::KeyDash) {
        Announce(LevelManagerEvents::OnSetupStateLoaded, round, mode);
        Announce(LevelManagerEvents::OnStartStateLoaded, round, mode);
    }
    void Close() { Announce(LevelManagerEvents::OnCloseStateLoaded); }
};

// One stretch of the arc: its multiplier, the angle the cursor heads for, and the bounds of its
// interval in degrees. In the table below z is the middle of the interval, for instance 45 between
// 30 and 60.
struct Section {
    int ratio;
    float z, from, to;
};
// Four sections along the arc: x2 (30..60), x3 (0..30), x4 (-30..0), x5 (-60..-30).
constexpr Section kSections[] = {{2, 45, 30, 60}, {3, 15, 0, 30}, {4, -15, -30, 0}, {5, -45, -60, -30}};

// Fixture for a whole win panel with faked ads and network. The component pointers stay null until
// Build() runs, so each test calls that first. The transition stub then opens a visit, the buttons
// or the video decide the payout, and the results are read from coinChanges, nextRounds and
// actions.
struct Roulette : ::testing::Test {
    EconomyTest::Economy economy;
    Engine::FakeAdsMediation mediation;
    Engine::FakeApplication application;
    Managers::AdsManager* ads = nullptr;
    TransitionStub* transition = nullptr;
    Controllers::RouletteViewUI* view = nullptr;
    BonusRoulette* bonus = nullptr;
    Controllers::WinUIPanelController* panel = nullptr;
    Engine::Transform* cursor = nullptr;
    // Filled in the order of kSections, so an index from Index() also picks the matching section
    // there.
    std::vector<UIElements::DisplayableRouletteCell*> cells;
    // One entry per coin transaction: its size is the number of payouts, and empty means nothing
    // was paid.
    std::vector<int> coinChanges;
    int nextRounds = 0;
    std::vector<std::string> actions;

    Engine::Button& AddButton(Engine::GameObject& parent, const char* name) {
        return economy.scene().CreateObject(name, &parent.transform()).AddComponent<Engine::Button>();
    }
    Engine::Label& AddLabel(Engine::GameObject& parent, const char* name) {
        return economy.scene().CreateObject(name, &parent.transform()).AddComponent<Engine::Label>();
    }

    // The number of passed battles chooses the rate table: 0 makes this the first battle, with
    // gains 10, 20, 30, and 1 gives the later gains 40, 50.
    void Build(int passedBattles) {
        auto& scene = economy.scene();
        auto& services = scene.CreateObject("Services");
        ads = &services.AddComponent<Managers::AdsManager>();
        ads->_mediation = &mediation;
        ads->_application = &application;
        transition = &services.AddComponent<TransitionStub>();

        auto& root = scene.CreateObject("WinPanel");
        auto& canvas = root.AddComponent<Engine::Canvas>();
        panel = &root.AddComponent<Controllers::WinUIPanelController>();
        panel->_panelCanvas = &canvas;
        panel->_menuButton = &AddButton(root, "Menu");
        view = &root.AddComponent<Controllers::RouletteViewUI>();
        view->_adsManager = ads;
        cursor = &scene.CreateObject("Cursor", &root.transform()).transform();
        view->_cursor = cursor;
        view->_stopBtn = &AddButton(root, "Stop");
        view->_skipBtn = &AddButton(root, "Skip");
        view->_stopBtnText = &AddLabel(root, "StopText");
        view->_skipBtnText = &AddLabel(root, "SkipText");
        panel->_rouletteViewUI = view;

        bonus = &root.AddComponent<BonusRoulette>();
        bonus->_invokers = {Engine::Ref<Engine::Component>(transition)};
        bonus->_rouletteView = view;
        bonus->_transaction = &economy.coins;
        bonus->_dataManager = economy.data;
        // The buckets go in along the arc, and the cursor visits them in that order, so reordering
        // kSections changes the expected swing as well.
        for (const Section& s : kSections) {
            auto& go = scene.CreateObject("Section", &root.transform());
            auto& cell = go.AddComponent<UIElements::DisplayableRouletteCell>();
            cell.RatioView = &AddLabel(go, "Ratio");
            cell.ZAngle = s.z;
            cell.InintialAngle = s.from;
            cell.FinalAngle = s.to;
            Data::PresentBucket bucket;
            bucket.SetKey(&cell);
            bucket.Ratio = s.ratio;
            bonus->_buckets.Content().push_back(bucket);
            cells.push_back(&cell);
        }
        Data::BattleRatesBucket first, later;
        // The key says whether the table is for the first battle. The two tables share no value,
        // so a gain shown on a button also tells which table it came from.
        first.SetKey(true);
        first.Ratios = {10, 20, 30};
        later.SetKey(false);
        later.Ratios = {40, 50};
        bonus->_rouletteRates.Content() = {first, later};

        subscriptions.push_back(panel->StartGameAction.Connect([this] { ++nextRounds; }));
        // The panel's requests are logged as text in one list, which lets a test check their order
        // as well as their arguments.
        subscriptions.push_back(panel->OpenPanelAction.Connect([this](Enum::PanelTypeEnum t) { actions.push_back("OpenPanel " + std::string(Enum::NameOf(t))); }));
        subscriptions.push_back(panel->OpenExtraStateAction.Connect([this](LevelManagerEnum s, bool o) {
            actions.push_back("OpenExtraState " + std::string(Enum::NameOf(s)) + (o ? " true" : " false"));
        }));
        subscriptions.push_back(panel->ResetProgressAction.Connect([this] { actions.push_back("ResetProgress"); }));
        economy.Start();
        // Connected after Start(), so coin changes made while the scene boots are not counted as
        // payouts.
        economy.coins.AddOnTriggered(decltype(economy.coins)::Handler::Bind<&Roulette::OnCoins>(*this));
        // Must be set before the state is announced and a visit opens, because the roulette's
        // choice of table depends on it.
        economy.record().PassedBattleCount = passedBattles;
        transition->Announce(LevelManagerEvents::OnStateCreated);
        // The fixture opens the panel itself. A payout's next round or the menu button closes it
        // again, so a test that goes on to another visit has to reopen it.
        panel->OpenPanel();
    }
    void OnCoins(const Data::CurrencyTransaction::Packer& change) { coinChanges.push_back(change.Cost); }
    // Cells are compared by address; a null or unknown cell gives -1, which matches no section.
    int Index(const UIElements::DisplayableRouletteCell* cell) const {
        for (std::size_t i = 0; i < cells.size(); ++i)
            if (cells[i] == cell) return static_cast<int>(i);
        return -1;
    }
    // Stops with the cursor held at `angle` degrees.
    void StopAt(float angle) {
        // The click follows with no frame in between, so the swing cannot move the cursor off the
        // chosen angle. A failed ASSERT here leaves only this helper, not the calling test.
        cursor->SetLocalEulerAngles({0, 0, angle});
        ASSERT_TRUE(view->_stopBtn->Click());
    }
    void WatchVideo() {
        mediation.CompleteRewardedVideo();
        // Runs a frame before the caller checks anything, so a reward handed over in the frame
        // loop is counted too.
        economy.driver.Step();
    }

    // Declared last and therefore destroyed first, while the scene and the counters that the
    // handlers write to still exist.
    std::vector<Engine::Subscription> subscriptions;
};

// The section whose open interval holds the cursor's angle as it is drawn; the first when none does.
int SectionAt(const Engine::Transform& cursor) {
    float angle = cursor.localEulerAngles().z;
    // Angles read back lie in [0, 360), while the sections use signed ones: 350 becomes -10 and
    // falls in x4. The arc ends at 60, so cutting at 90 leaves its positive half unchanged.
    if (angle > 90) angle -= 360;
    for (std::size_t i = 0; i < std::size(kSections); ++i)
        if (kSections[i].from < angle && angle < kSections[i].to) return static_cast<int>(i);
    return 0;
}

TEST_F(Roulette, EachSectionIsLabelledAndTheCursorSwingsBackAndForthShowingThePrizeUnderIt) {
    Build(0);
    EXPECT_EQ(cells[0]->RatioView->text(), "x2");
    EXPECT_EQ(cells[3]->RatioView->text(), "x5");
    transition->Open(RoundInfoEnum::FirstBattleRound);
    // Holds the sections the cursor heads for, starting with the one chosen on opening; a new
    // entry is added only when the target changes.
    std::vector<int> targets{Index(view->CurrentView())};
    // The frame limit ends the loop if the swing ever stalls; the comparison below then fails
    // instead of the test hanging.
    for (int frame = 0; frame < 600 && targets.size() < 8; ++frame) {
        economy.driver.Step();
        if (Index(view->CurrentView()) != targets.back()) targets.push_back(Index(view->CurrentView()));
        // Checked in each frame against the section the cursor is drawn over, not the one it heads
        // for. With a gain of 10, the x3 section must show 30.
        EXPECT_EQ(view->_stopBtnText->text(), std::to_string(10 * kSections[SectionAt(*cursor)].ratio)) << "frame " << frame;
    }
    // The swing begins towards x3, turns at x5 and again at x2, and each end appears once per
    // turn.
    EXPECT_EQ(targets, (std::vector<int>{1, 2, 3, 2, 1, 0, 1, 2}));
    // One step takes _duration: the cursor reaches each section's angle on the way.
    EXPECT_NEAR(cursor->localEulerAngles().z > 90 ? cursor->localEulerAngles().z - 360 : cursor->localEulerAngles().z, kSections[1].z, 8);
}

TEST_F(Roulette, TheGainFollowsTheTransitionsOfTheBattleAndTheTableOfItsKind) {
    Build(0);
    const RoundInfoEnum rounds[] = {RoundInfoEnum::FirstBattleRound, RoundInfoEnum::IntermediateRound,
                                    RoundInfoEnum::IntermediateRound, RoundInfoEnum::IntermediateRound};
    std::vector<std::string> shown;
    for (RoundInfoEnum round : rounds) {
        transition->Open(round);
        // The skip button shows the plain gain without a multiplier, which makes it the direct
        // view of the table entry in use.
        shown.push_back(view->_skipBtnText->text());
        transition->Close();
    }
    // The fourth lies past the table's end: the previous gain stays.
    EXPECT_EQ(shown, (std::vector<std::string>{"10", "20", "30", "30"}));
    EXPECT_TRUE(bonus->IsFirstBattle());

    economy.record().PassedBattleCount = 1;
    // A first battle round sets the counter back to 0, and one passed battle selects the later
    // table, so the gain is its first entry, 40.
    transition->Open(RoundInfoEnum::FirstBattleRound);
    EXPECT_EQ(view->_skipBtnText->text(), "40");
    EXPECT_EQ(bonus->LevelCounter(), 0);
    EXPECT_FALSE(bonus->IsFirstBattle());
}

TEST_F(Roulette, ASkipPaysThePlainGainOnceAndStartsTheNextRoundASecondLater) {
    Build(0);
    transition->Open(RoundInfoEnum::IntermediateRound);  // counter 1: 20 coins
    // The balance is compared as a difference, so the test does not depend on how many coins a new
    // player owns.
    const int before = economy.record().CoinBucket.Valuation();
    ASSERT_TRUE(view->_skipBtn->Click());
    EXPECT_EQ(coinChanges, (std::vector<int>{20}));
    EXPECT_EQ(economy.record().CoinBucket.Valuation(), before + 20);
    EXPECT_EQ(mediation.Count("ShowInterstitial"), 0);  // the first battle never shows one
    EXPECT_FALSE(view->_skipBtn->Click());  // one payout per visit: both buttons are blocked
    EXPECT_FALSE(view->_stopBtn->Click());
    EXPECT_EQ(coinChanges.size(), 1u);

    // The two waits sit on either side of the one-second delay: nothing at 0.9 s, the next round
    // by 1.1 s. The two seconds after that show that the start does not repeat.
    economy.driver.StepSeconds(0.9);
    EXPECT_EQ(nextRounds, 0);
    EXPECT_TRUE(panel->IsOpen());
    economy.driver.StepSeconds(0.2);
    EXPECT_EQ(nextRounds, 1);
    EXPECT_FALSE(panel->IsOpen());
    economy.driver.StepSeconds(2);
    EXPECT_EQ(nextRounds, 1);
}

TEST_F(Roulette, AWatchedVideoPaysTheGainTimesTheSectionUnderTheCursorExactlyOnce) {
    Build(0);
    transition->Open(RoundInfoEnum::FirstBattleRound);  // 10 coins
    mediation.rewardedReady = true;
    StopAt(350);  // counts as -10: the x4 section
    // Pressing stop pays nothing by itself; the coins depend on the video being watched to the
    // end.
    EXPECT_TRUE(coinChanges.empty());
    WatchVideo();
    EXPECT_EQ(Index(view->SelectedCell()), 2);
    // The plain gain of 10 times the section's 4.
    EXPECT_EQ(coinChanges, (std::vector<int>{40}));
    EXPECT_EQ(view->_stopBtnText->text(), "40");
    // A skip in the same visit pays nothing more and starts no second next round.
    EXPECT_FALSE(view->_skipBtn->Click());
    view->SkipRoulette();  // even reached another way
    EXPECT_EQ(coinChanges.size(), 1u);
    economy.driver.StepSeconds(1.1);
    EXPECT_EQ(nextRounds, 1);
}

// Whenever the player presses stop, the watched video pays the amount the button showed at that moment, in the
// first half of a step (the cursor still over the section it leaves) as in the second.
TEST_F(Roulette, AStopPaysTheAmountItsButtonShowedWhenItWasPressed) {
    Build(0);
    mediation.rewardedReady = true;
    // Presses stop after 1 to 24 frames, up to 0.4 s at sixty frames a second, each time in a new
    // visit, so the press falls at different points of the cursor's movement.
    for (int wait = 1; wait <= 24; ++wait) {
        SCOPED_TRACE(wait);
        coinChanges.clear();
        transition->Open(RoundInfoEnum::FirstBattleRound);  // 10 coins times the section
        economy.driver.Step(wait);
        // Read before the click, because a stop or its payout may rewrite the button's text.
        const std::string shown = view->_stopBtnText->text();
        ASSERT_TRUE(view->_stopBtn->Click());
        WatchVideo();
        // Has to be an ASSERT: calling front() on an empty list is undefined.
        ASSERT_EQ(coinChanges.size(), 1u);
        EXPECT_EQ(std::to_string(coinChanges.front()), shown);
        economy.driver.StepSeconds(1.1);  // the next round starts and the panel closes
        transition->Close();
        // The next round closed the panel, so it is opened again for the following pass.
        panel->OpenPanel();
    }
}

TEST_F(Roulette, AStopBetweenSectionsTakesTheOpenIntervalThatHoldsTheAngleElseTheFirstSection) {
    Build(0);
    struct Case {
        float angle;
        int section;
    };
    // On a boundary (30, 0) or outside every interval (100 counts as -260): the first section.
    for (Case c : {Case{20, 1}, Case{350, 2}, Case{315, 3}, Case{45, 0}, Case{30, 0}, Case{0, 0}, Case{100, 0}}) {
        // The intervals are open, so 30 belongs neither to 30..60 nor to 0..30 and falls back to
        // section 0. By contrast 315 counts as -45, inside -60..-30, and gives section 3.
        SCOPED_TRACE(c.angle);
        transition->Open(RoundInfoEnum::FirstBattleRound);
        application.reachability = Engine::InternetReachability::NotReachable;  // the video fails at once
        StopAt(c.angle);
        EXPECT_EQ(Index(view->SelectedCell()), c.section);
        transition->Close();
    }
    // Each video failed, so seven stops in seven visits paid nothing.
    EXPECT_TRUE(coinChanges.empty());
}

TEST_F(Roulette, AFailedVideoLetsTheCursorSwingOnAndALaterStopCanStillPay) {
    Build(0);
    transition->Open(RoundInfoEnum::FirstBattleRound);
    application.reachability = Engine::InternetReachability::NotReachable;
    StopAt(20);
    EXPECT_TRUE(coinChanges.empty());
    // Remembers the section being approached at the stop; a cursor that stayed frozen would still
    // name the same one after the wait.
    const auto* approached = view->CurrentView();
    economy.driver.StepSeconds(0.3);
    EXPECT_NE(view->CurrentView(), approached);  // swinging again
    EXPECT_EQ(nextRounds, 0);

    application.reachability = Engine::InternetReachability::ReachableViaLocalAreaNetwork;
    mediation.rewardedReady = true;
    StopAt(45);
    mediation.CloseRewardedVideo();  // closed before the end: nothing
    economy.driver.Step();
    EXPECT_TRUE(coinChanges.empty());
    // The third stop of the same visit: the two without a reward did not use up its payout. 315
    // counts as -45, the x5 section, so 10 coins become 50.
    StopAt(315);
    WatchVideo();
    EXPECT_EQ(coinChanges, (std::vector<int>{50}));
}

TEST_F(Roulette, ASkipShowsAnInterstitialFirstFromTheSecondBattleOnButNeverAfterTheTower) {
    Build(1);
    // Ready from the start, so the missing interstitial in the first visit comes from the tower
    // mode and not from an ad that could not be shown.
    mediation.interstitialReady = true;
    transition->Open(RoundInfoEnum::FirstBattleRound, LevelManagerEnum::TowerType);
    ASSERT_TRUE(view->_skipBtn->Click());
    EXPECT_EQ(mediation.Count("ShowInterstitial"), 0);
    EXPECT_EQ(coinChanges, (std::vector<int>{40}));
    transition->Close();

    transition->Open(RoundInfoEnum::IntermediateRound, LevelManagerEnum::KeyDash);
    // The intermediate round moves the counter to 1, so this skip pays the second entry of the
    // later table, 50.
    ASSERT_TRUE(view->_skipBtn->Click());
    EXPECT_EQ(mediation.Count("ShowInterstitial"), 1);
    EXPECT_EQ(coinChanges, (std::vector<int>{40, 50}));  // paid whatever the interstitial's outcome
}

TEST_F(Roulette, TheMenuButtonLeavesTheBattleUnpaid) {
    Build(0);
    transition->Open(RoundInfoEnum::FirstBattleRound);
    ASSERT_TRUE(panel->_menuButton->Click());
    // The order is part of the check: the main panel, then the menu state, and the progress reset
    // last.
    EXPECT_EQ(actions, (std::vector<std::string>{"OpenPanel Main", "OpenExtraState MainMenu true", "ResetProgress"}));
    EXPECT_FALSE(panel->IsOpen());
    transition->Close();
    EXPECT_TRUE(coinChanges.empty());
    // Waits well past the one-second delay to show that leaving without a payout schedules no
    // round.
    economy.driver.StepSeconds(2);
    EXPECT_EQ(nextRounds, 0);

    // Menu within the second after a payout: the battle is left, and no round starts from the menu.
    transition->Open(RoundInfoEnum::FirstBattleRound);
    // The menu button closed the panel above, so it is reopened before the buttons are used again.
    panel->OpenPanel();
    ASSERT_TRUE(view->_skipBtn->Click());
    // Pressed while the round scheduled by the skip is still waiting; leaving must cancel it, so
    // nothing is pending once the delay has passed.
    ASSERT_TRUE(panel->_menuButton->Click());
    economy.driver.StepSeconds(2);
    EXPECT_EQ(nextRounds, 0);
    EXPECT_FALSE(panel->IsNextLevelPending());
}

}  // namespace
