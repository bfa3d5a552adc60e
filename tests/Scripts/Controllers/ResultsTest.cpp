#include <gtest/gtest.h>

#include "Engine/GameObject.h"
#include "Engine/Localization/LocalizationTable.h"
#include "Engine/Scene.h"
#include "Engine/Transform.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Label.h"
#include "FakePublishers.h"
#include "Scripts/ResultRecorder.h"
#include "Scripts/Controllers/UIControllers/Results/ResultViewUI.h"
#include "Scripts/EconomyFixture.h"

namespace {

using namespace EconomyTest;
using Assets::Scripts::Controllers::ILeaderboardPlace;
using Assets::Scripts::ResultRecorder;
using Assets::Scripts::Controllers::ResultViewUI;
using Assets::Scripts::Controllers::UIRecordData;
using Enum::LevelManagerEnum;
using Enum::LevelManagerEvents;
using Modes = DisplayTest::FakePublisher<LevelManagerEvents>;

// Returns a fixed place whatever the speed, so a test picks the verdict directly. The default of 0
// means no place on the board, which is also what the panel gives offline.
struct FakeBoard : ILeaderboardPlace {
    int place = 0;
    int GetUserPlace(double) const override { return place; }
};

// Every reference is set before Start runs on the last line of the constructor, because the
// components connect to their publishers and targets from these fields. New wiring belongs above
// that call.
struct Results : ::testing::Test {
    Results() {
        auto& modesObject = economy.scene().CreateObject("Modes");
        modes = &modesObject.AddComponent<Modes>();
        auto& screen = economy.scene().CreateObject("Results");
        view = &screen.AddComponent<ResultViewUI>();
        view->_invokers = {modes};
        view->_leaderboard = &board;
        // Four bars are fewer than the five speeds one of the tests records, which is how the
        // overflow case comes about.
        for (int i = 0; i < 4; ++i) view->_roundBuckets.push_back(Bar());
        view->_mainBarRecordData = Bar();
        view->_arrow = &economy.scene().CreateObject("Arrow").transform();
        view->_leaderboardMatchText = &Label();
        view->_leaderboardNumberText = &Label();
        view->_localRecordText = &Label();
        recorder = &screen.AddComponent<ResultRecorder>();
        recorder->_invokers = {modes};
        recorder->_dataManager = economy.data;
        recorder->_resultView = view;
        economy.Start();
    }
    Engine::Label& Label() { return economy.scene().CreateObject("Label").AddComponent<Engine::Label>(); }
    UIRecordData Bar() {
        auto& object = economy.scene().CreateObject("Bar");
        return {&Label(), &Label(), &object.AddComponent<Engine::Image>()};
    }
    // The defaults suit most calls: KeyDash as the mode and no letters, since the letter count
    // matters just for events that start a round.
    void Announce(LevelManagerEvents event, LevelManagerEnum mode = LevelManagerEnum::KeyDash, int letters = 0) {
        Modes::Packer args;
        args.Event = event;
        args.ManagerType = mode;
        args.LettersCount = letters;
        modes->Raise(args);
    }
    // A round of `letters` typed in `seconds` of real time.
    void Round(LevelManagerEvents start, double seconds, int letters, LevelManagerEvents end,
               LevelManagerEnum mode = LevelManagerEnum::KeyDash) {
        Announce(start, mode, letters);
        economy.driver.clock.Advance(seconds);
        // The end event carries no letter count, so the recorder has to remember the one from the
        // start event. The time comes from the clock, and no frame needs to run in between.
        Announce(end, mode);
    }
    float Stored(LevelManagerEnum mode) { return economy.data->GetMechanicsAverageSpeed(mode); }
    // Asks whether the label's object is active and not what it says, since a hidden label may
    // still hold text.
    static bool Shown(const Engine::Label* label) { return label->gameObject().activeSelf(); }

    Economy economy;
    FakeBoard board;
    Modes* modes = nullptr;
    ResultViewUI* view = nullptr;
    ResultRecorder* recorder = nullptr;
};

// 20 letters in 8 seconds give 2.5, which goes both to the stored speed of the mode and to the
// list of the battle.
TEST_F(Results, AWonRoundStoresLettersOverSecondsForTheMode) {
    Round(LevelManagerEvents::OnBattleStarted, 8, 20, LevelManagerEvents::OnPlayerFinishedRound);
    EXPECT_FLOAT_EQ(Stored(LevelManagerEnum::KeyDash), 2.5f);
    EXPECT_EQ(recorder->TypeSpeeds(), std::vector<double>{2.5});
}

// A text typable from its set-up (the start carries the start delay) is timed from the set-up: typed within
// the count-down, its start and finish come together and the speed is still letters over typable time.
TEST_F(Results, ATextTypableFromItsSetUpIsTimedFromTheSetUp) {
    Announce(LevelManagerEvents::OnSetupStateLoaded, LevelManagerEnum::Default);
    economy.driver.clock.Advance(2);
    Modes::Packer start;
    start.Event = LevelManagerEvents::OnBattleStarted;
    start.LettersCount = 24;
    start.Delay = 3;
    modes->Raise(start);
    Announce(LevelManagerEvents::OnPlayerFinishedRound, LevelManagerEnum::Default);
    ASSERT_EQ(recorder->TypeSpeeds().size(), 1u);
    EXPECT_NEAR(recorder->TypeSpeeds()[0], 12.0, 1e-9);
}

// While the game stands still (the leave question over a round), the round's clock stands still: a round of
// 8 s with 6 s paused in it is a round of 2 s. A pause with no round under way, or asked twice, costs nothing.
TEST_F(Results, TimeTheGameStoodStillIsNotCountedInTheRound) {
    recorder->ResumeClock();  // nothing paused: nothing changes
    Announce(LevelManagerEvents::OnBattleStarted, LevelManagerEnum::KeyDash, 20);
    economy.driver.clock.Advance(1);
    recorder->PauseClock();
    economy.driver.clock.Advance(4);
    recorder->PauseClock();
    economy.driver.clock.Advance(2);
    recorder->ResumeClock();
    recorder->ResumeClock();
    economy.driver.clock.Advance(1);
    Announce(LevelManagerEvents::OnPlayerFinishedRound);
    EXPECT_EQ(recorder->TypeSpeeds(), std::vector<double>{10.0});
}

// Dividing 20 by 0.01 would give 2000 letters a second. A time this short is not divided by at all
// and counts as 1.
TEST_F(Results, ARoundOfAtMostAHundredthOfASecondCountsTheDefaultSpeed) {
    Round(LevelManagerEvents::OnBattleStarted, 0.01, 20, LevelManagerEvents::OnPlayerFinishedRound);
    EXPECT_EQ(recorder->TypeSpeeds(), std::vector<double>{1.0});
}

// A stored 2.0 falls to 1.5, but 0.6 stops at 0.5. The list gets 1 for the lost round, not the 20
// / 5 = 4 that the typing would have earned.
TEST_F(Results, ALostRoundLowersTheStoredSpeedButNotBelowTheFloor) {
    for (auto [stored, lowered] : {std::pair{0.6f, 0.5f}, std::pair{2.0f, 1.5f}}) {
        economy.data->SaveMechanicsAverageSpeed(LevelManagerEnum::RunWithObstacles, stored);
        Round(LevelManagerEvents::OnBattleStarted, 5, 20, LevelManagerEvents::OnFailStateLoaded,
              LevelManagerEnum::RunWithObstacles);
        EXPECT_FLOAT_EQ(Stored(LevelManagerEnum::RunWithObstacles), lowered);
        EXPECT_EQ(recorder->TypeSpeeds(), std::vector<double>{1.0});
    }
}

// The throw and tower modes announce no mode, so their rounds leave the stored speeds alone.
TEST_F(Results, RoundsWithoutAModeStoreNoSpeed) {
    // The stored 3 is a value the round would change if it were credited to KeyDash: 20 letters in
    // 2 seconds are 10, which still enters the battle's list.
    economy.data->SaveMechanicsAverageSpeed(LevelManagerEnum::KeyDash, 3);
    Round(LevelManagerEvents::OnBattleStarted, 2, 20, LevelManagerEvents::OnPlayerFinishedRound,
          LevelManagerEnum::Default);
    EXPECT_FLOAT_EQ(Stored(LevelManagerEnum::KeyDash), 3);
    EXPECT_EQ(recorder->TypeSpeeds(), std::vector<double>{10});
}

// The three wins give 2, 3 and 4. The lost round also had 40 letters in 10 seconds but counts 1,
// so the average is 10 / 4 = 2.5.
TEST_F(Results, ABattleAveragesItsRoundsAndALossCountsOne) {
    Round(LevelManagerEvents::OnBattleStarted, 10, 20, LevelManagerEvents::OnPlayerFinishedRound);
    Round(LevelManagerEvents::OnStartStateLoaded, 10, 30, LevelManagerEvents::OnPlayerFinishedRound);
    Round(LevelManagerEvents::OnStartStateLoaded, 10, 40, LevelManagerEvents::OnPlayerFinishedRound);
    Round(LevelManagerEvents::OnStartStateLoaded, 10, 40, LevelManagerEvents::OnFailStateLoaded);
    EXPECT_EQ(recorder->TypeSpeeds(), (std::vector<double>{2, 3, 4, 1}));
    EXPECT_DOUBLE_EQ(recorder->AverageSpeed(), 2.5);
    // The next battle starts a fresh list.
    Round(LevelManagerEvents::OnBattleStarted, 10, 50, LevelManagerEvents::OnPlayerFinishedBattle);
    EXPECT_EQ(recorder->TypeSpeeds(), std::vector<double>{5});
    EXPECT_DOUBLE_EQ(recorder->AverageSpeed(), 5);
}

// One row of the verdict table: the record before the battle, the place the board reports, which
// labels must be visible, and the record expected afterwards. The place text is compared just when
// the leaderboard labels are expected.
struct VerdictCase {
    const char* name;
    double record;
    int place;
    bool leaderboardText, localText;
    const char* placeText;
    double saved;
};

class ResultVerdict : public Results, public ::testing::WithParamInterface<VerdictCase> {};

TEST_P(ResultVerdict, TellsTheRecordOnceTheAnimationEnds) {
    const VerdictCase& c = GetParam();
    // The old record must be in place before the animation ends, as the comparison with the new
    // average happens then.
    economy.data->SetAverageTypeSpeed(c.record);
    board.place = c.place;
    Round(LevelManagerEvents::OnBattleStarted, 10, 30, LevelManagerEvents::OnPlayerFinishedBattle);  // 3 per second
    Announce(LevelManagerEvents::OnStartStateLoaded);  // the results state starts
    // 200 steps are about 3.3 seconds, enough for one round bar and the average to finish; the
    // labels are checked after that because the verdict waits for the end.
    economy.driver.Step(200);
    EXPECT_FALSE(view->IsAnimating());
    EXPECT_EQ(Shown(view->_leaderboardMatchText), c.leaderboardText);
    EXPECT_EQ(Shown(view->_leaderboardNumberText), c.leaderboardText);
    EXPECT_EQ(Shown(view->_localRecordText), c.localText);
    if (c.leaderboardText) {
        EXPECT_EQ(view->_leaderboardNumberText->text(), c.placeText);
    }
    EXPECT_DOUBLE_EQ(economy.record().AveragePrintSpeed, c.saved);
}

// The battle's average is 3 in all cases. Against a record of 2 it is new, and the place chooses
// between the leaderboard labels and the local one. A record of 3 is merely equalled, so no label
// appears even with a place available. The escape takes exactly four hex digits, so the 3 after it
// is the place number.
INSTANTIATE_TEST_SUITE_P(
    Table, ResultVerdict,
    ::testing::Values(VerdictCase{"NewRecordOnTheBoard", 2, 3, true, false, "\u21163", 3},
                      VerdictCase{"NewRecordOffline", 2, 0, false, true, "", 3},
                      VerdictCase{"EqualToTheRecord", 3, 3, false, false, "", 3},
                      VerdictCase{"BelowTheRecord", 4, 3, false, false, "", 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Results, BarsFillOneAfterTheOtherInRealTimeAndTheArrowTurnsToTheAverage) {
    // At this speed a bar takes one second, which makes each half-second frame below half a bar.
    view->_updateSpeed = 1;
    Round(LevelManagerEvents::OnBattleStarted, 10, 60, LevelManagerEvents::OnPlayerFinishedRound);  // 6
    Round(LevelManagerEvents::OnStartStateLoaded, 10, 30, LevelManagerEvents::OnFailStateLoaded);    // loss: 1
    Announce(LevelManagerEvents::OnStartStateLoaded);
    // Frames of a tenth of a second of game time but half a second of real time: the bars follow the clock.
    auto frame = [&] {
        // The clock gets 0.4 here and 0.1 from the step, so real time runs five times as fast as
        // game time. A view that added up frame times would lag behind these checks.
        economy.driver.clock.Advance(0.4);
        economy.driver.Step(1, 0.1f);
    };
    frame();  // 0.5 s into the first bar
    EXPECT_FLOAT_EQ(view->_roundBuckets[0].SpeedBar->fillAmount, 0.5f);
    EXPECT_EQ(view->_roundBuckets[0].Text->text(), "3");
    EXPECT_EQ(view->_roundBuckets[1].Text->text(), "");
    frame();  // the first bar is full; the second begins with the next frame
    EXPECT_FLOAT_EQ(view->_roundBuckets[0].SpeedBar->fillAmount, 1);
    EXPECT_EQ(view->_roundBuckets[0].Text->text(), "6");
    frame();
    frame();  // the second bar is half way
    // The bar holds 0.5 of its final 1 at this point, and the fill is that value over 6: 0.5 / 6 =
    // 1 / 12. The bars share one scale, so a slow round never looks full.
    EXPECT_NEAR(view->_roundBuckets[1].SpeedBar->fillAmount, 1.0 / 12, 1e-6);
    EXPECT_EQ(view->_roundBuckets[1].Text->text(), "0.5");
    // The first frame completes the second bar, the next begins the average and the third takes it
    // to half of (6 + 1) / 2 = 3.5, which is 1.75.
    for (int i = 0; i < 3; ++i) frame();  // half way into the average
    EXPECT_EQ(view->_mainBarRecordData.Text->text(), "1.75");
    // Both arrow readings fit 90 degrees minus 30 for each letter per second: 90 - 52.5 = 37.5
    // here, and 90 - 105 = -15 at the full 3.5.
    EXPECT_NEAR(view->_arrow->localEulerAngles().z, 37.5, 1e-3);
    frame();
    frame();
    EXPECT_FALSE(view->IsAnimating());
    EXPECT_EQ(view->_mainBarRecordData.Text->text(), "3.5");
    EXPECT_NEAR(view->_arrow->localEulerAngles().z, 360 - 15, 1e-3);  // -15, read back in [0, 360)
}

// Each of the five rounds has a speed of 2. The fifth has no bar of its own and must be passed
// over without reaching outside the list, while the average is still 2.
TEST_F(Results, StartingAgainRestartsFromEmptyBarsAndFiveSpeedsFillFourBars) {
    Announce(LevelManagerEvents::OnBattleStarted, LevelManagerEnum::KeyDash, 20);
    for (int i = 0; i < 5; ++i) {
        Round(LevelManagerEvents::OnStartStateLoaded, 10, 20, i == 4 ? LevelManagerEvents::OnPlayerFinishedBattle
                                                                     : LevelManagerEvents::OnPlayerFinishedRound);
    }
    Announce(LevelManagerEvents::OnStartStateLoaded);
    economy.driver.Step(100);  // 1.67 s: the second bar is running
    EXPECT_EQ(view->_roundBuckets[0].Text->text(), "2");
    EXPECT_NE(view->_roundBuckets[1].Text->text(), "");
    Announce(LevelManagerEvents::OnStartStateLoaded);  // back to empty bars, the first one starting
    EXPECT_EQ(view->_roundBuckets[0].Text->text(), "0");
    EXPECT_EQ(view->_roundBuckets[0].SpeedBar->fillAmount, 0);
    // The second bar was already running, so its empty text shows that a restart clears all
    // progress and does not merely go back to the first bar.
    EXPECT_EQ(view->_roundBuckets[1].Text->text(), "");
    economy.driver.Step(400);
    EXPECT_FALSE(view->IsAnimating());
    for (const UIRecordData& bar : view->_roundBuckets) EXPECT_EQ(bar.Text->text(), "2");
    EXPECT_EQ(view->_mainBarRecordData.Text->text(), "2");
}

// A player who leaves mid-animation keeps the new best all the same; an empty list has none to keep.
TEST_F(Results, LeavingBeforeTheEndStillSavesTheNewBestAndAnEmptyListSavesNothing) {
    Announce(LevelManagerEvents::OnStartStateLoaded);  // nothing recorded yet
    EXPECT_FALSE(view->IsAnimating());
    view->SetEnabled(false);
    view->SetEnabled(true);
    EXPECT_EQ(economy.record().AveragePrintSpeed, 0);
    Round(LevelManagerEvents::OnBattleStarted, 10, 40, LevelManagerEvents::OnPlayerFinishedBattle);
    Announce(LevelManagerEvents::OnStartStateLoaded);
    economy.driver.Step(10);
    ASSERT_TRUE(view->IsAnimating());
    view->SetEnabled(false);  // the results screen closes
    EXPECT_FALSE(view->IsAnimating());
    EXPECT_DOUBLE_EQ(economy.record().AveragePrintSpeed, 4);
    EXPECT_FALSE(Shown(view->_localRecordText));  // the verdict is not shown on a screen being left
    // The results state closing (the player goes on) cuts it short the same way.
    view->SetEnabled(true);
    Round(LevelManagerEvents::OnBattleStarted, 10, 50, LevelManagerEvents::OnPlayerFinishedBattle);
    Announce(LevelManagerEvents::OnStartStateLoaded);
    economy.driver.Step(10);
    ASSERT_TRUE(view->IsAnimating());
    Announce(LevelManagerEvents::OnCloseStateLoaded);
    EXPECT_FALSE(view->IsAnimating());
    EXPECT_DOUBLE_EQ(economy.record().AveragePrintSpeed, 5);
}

// The round labels are right from the first showing, and follow a language change.
TEST(ResultLabels, AreSetWhenTheScreenStartsAndOnEachLanguageChange) {
    // This test needs no recorder or economy, so it builds a bare scene with the view alone. The
    // table is assigned before Boot because the labels are first written when the screen starts.
    TestSupport::FrameDriver driver;
    Engine::LocalizationTable table;
    table.LoadFromString("Key,Russian,English\nResults.Round,Раунд {0},Round {0}\n", "test");
    auto& view = driver.scene->CreateObject("Results").AddComponent<ResultViewUI>();
    view._localization = &table;
    // These bars have just a round label; the null text and image show that labelling does not
    // touch the other parts.
    for (int i = 0; i < 2; ++i)
        view._roundBuckets.push_back({&driver.scene->CreateObject("Label").AddComponent<Engine::Label>(), nullptr, nullptr});
    view._roundBuckets.push_back({});  // a bar without a label is skipped
    driver.scene->Boot();
    // The number in the label is the index plus one, so index 1 reads "Round 2".
    EXPECT_EQ(view._roundBuckets[1].RoundText->text(), "Round 2");
    table.SetLanguage("Russian");
    EXPECT_EQ(view._roundBuckets[0].RoundText->text(), "Раунд 1");
}

}  // namespace
