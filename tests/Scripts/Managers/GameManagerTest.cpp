// The game manager's state machine on stand-in states and modes: boot, the round position, what each step
// announces and in which order, lost rounds, the cohort order, and the rules that keep a round's end single.
#include <gtest/gtest.h>

#include <algorithm>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioMixer.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Log.h"
#include "Engine/Storage/PreferenceStore.h"
#include "Scripts/Managers/AnalyticsManager.h"
#include "Scripts/Managers/AudioManager.h"
#include "Scripts/Managers/GameFlowFixture.h"
#include "Scripts/SoundModel.h"

namespace {

using namespace GameFlowTest;
using Enum::InteractionEvents;
using Enum::RoundInfoEnum;

// Copies the log entries from the given index on. Callers note the log's size before an action and
// pass it here, so they see what that action alone produced. The index must not exceed the log's
// size; an equal one gives an empty list.
std::vector<std::string> Since(const std::vector<std::string>& log, std::size_t from) {
    return {log.begin() + static_cast<std::ptrdiff_t>(from), log.end()};
}

TEST(GameManagerBoot, LoadsTheRecordCreatesEveryStateOnceAndSetsUpTheMainMenu) {
    GameFlow f;
    f.Boot();
    // Every state of the table is created once, in table order, then the main menu is set up with the level
    // of the first mode and no previous state but itself.
    std::vector<std::string> expected;
    // The expected list is built from the fixture's own tables, so a state or mode added there is
    // expected here too, in the same order.
    for (auto [state, panel] : GameFlow::kStates) expected.push_back(Name(state) + ".CreateLevel");
    for (LevelManagerEnum mode : GameFlow::kModes) expected.push_back(Name(mode) + ".CreateLevel");
    expected.insert(expected.end(), {"MainMenu.SendGameData(0,1,MainMenu)", "MainMenu.InitLevel", "MainMenu.StartLevel"});
    EXPECT_EQ(f.log, expected);
    // Compares addresses, not values: the state must hold the live record, or it would miss later
    // changes to it.
    EXPECT_EQ(f.states[LevelManagerEnum::MainMenu]->PlayerData(), &f.record());

    ASSERT_FALSE(f.listener->heard.empty());
    EXPECT_EQ(f.listener->heard[0].event, GameManagerEvents::OnGameInitialized);
    EXPECT_EQ(f.listener->heard[0].currentLevel, 1);
    EXPECT_EQ(f.listener->heard[0].levelCount, 4);
    // At boot no earlier camera trigger is pending, so a single SetTrigger is expected with no
    // ResetTrigger before it.
    EXPECT_EQ(f.animator->calls(), std::vector<std::string>{"SetTrigger:MainMenu"});
    EXPECT_EQ(f.game->CurrentRivalCount(), 100);
    EXPECT_EQ(f.game->CurrentLevelManager(), LevelManagerEnum::KeyDash);
}

// A battle has four rounds while the round number keeps rising. Round 4 is the last of the first
// battle, round 5 is again a first round shown as 1, and round 9 opens the third battle.
TEST(GameManagerRounds, RoundPositionAndShownNumberForRoundsOneToNine) {
    const RoundInfoEnum F = RoundInfoEnum::FirstBattleRound, I = RoundInfoEnum::IntermediateRound, L = RoundInfoEnum::LastBattleRound;
    const RoundInfoEnum positions[] = {F, I, I, L, F, I, I, L, F};
    const int shown[] = {1, 2, 3, 4, 1, 2, 3, 4, 1};

    GameFlow f;
    f.Boot();
    f.StartFromMenu();
    for (int round = 1; round <= 9; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(Managers::GameManager::RoundPosition(round, 4), positions[round - 1]);
        EXPECT_EQ(Managers::GameManager::ShownRound(round, 4), shown[round - 1]);
        // In play: the mode hears the position, and only a first round starts a battle.
        ASSERT_EQ(f.game->CurrentRound(), round);
        const std::string prefix = Name(f.game->CurrentLevelManager()) + ".SendGameData(";
        // Searches the log from its end, because a mode is played again in later battles and an
        // earlier entry would give the position of an old round.
        const auto sent = std::find_if(f.log.rbegin(), f.log.rend(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
        ASSERT_NE(sent, f.log.rend());
        // Takes the single character after the opening bracket, which is the position as a number.
        // This works as long as the enumerator values have one digit.
        EXPECT_EQ(sent->substr(prefix.size(), 1), std::to_string(static_cast<int>(positions[round - 1])));
        const auto events = f.listener->Events();
        const auto started = std::count(events.begin(), events.end(), GameManagerEvents::OnBattleStarted);
        // Integer division gives the number of battles begun so far: 1 for rounds 1 to 4, 2 for
        // round 5, since (5 + 3) / 4 = 2, and 3 for round 9.
        EXPECT_EQ(started, (round + 3) / 4);
        // Drops the other announcements but keeps the battle starts, so that the count above goes
        // on adding up over the rounds.
        f.listener->heard.erase(std::remove_if(f.listener->heard.begin(), f.listener->heard.end(),
                                               [](const Announcement& a) { return a.event != GameManagerEvents::OnBattleStarted; }),
                                f.listener->heard.end());
        // Round 9 is not won, so eight rounds are won in total, which makes the two passed battles
        // checked at the end.
        if (round < 9) f.WinRoundAndGoOn();
    }
    EXPECT_EQ(f.record().PassedBattleCount, 2);
}

TEST(GameManagerRounds, AWonSecondRoundAnnouncesTransitionThenCompletionThenTheNextRound) {
    GameFlow f;
    f.Boot();
    f.StartFromMenu();
    f.WinRoundAndGoOn();  // round 1
    // Read after round 1 has already reduced the count, so the bounds below are worked out from
    // this value and not from 100.
    const int before = f.game->CurrentRivalCount();
    f.listener->heard.clear();
    const std::size_t logFrom = f.log.size();

    // Ending the mode runs the whole chain at once: the transition is set up and announced, then
    // the completion, then the next round. The checks that follow therefore need no frame step.
    f.CurrentMode().End(true);  // round 2 (RunWithObstacles)

    ASSERT_EQ(f.listener->Events(), (std::vector<GameManagerEvents>{GameManagerEvents::OnLevelLoaded, GameManagerEvents::OnLevelComplete,
                                                                    GameManagerEvents::OnLevelIncreased}));
    const int left = f.game->CurrentRivalCount();
    // What remains is half of the count plus a draw below a quarter of it. A count of 60 gives 30
    // to 44. The lower limit of 1 in the next check keeps the range from being empty when the
    // count is under 4.
    EXPECT_GE(left, before / 2);
    EXPECT_LT(left, before / 2 + std::max(1, before / 4));
    const Announcement& loaded = f.listener->heard[0];
    EXPECT_EQ(loaded.managerType, LevelManagerEnum::Transition);
    EXPECT_EQ(loaded.messages, (std::vector<std::string>{"Round 2", "Players left: " + std::to_string(left)}));
    const Announcement& complete = f.listener->heard[1];
    EXPECT_EQ(complete.messages, std::vector<std::string>{"Battle0"});
    // The completion names the mode that was just played and round 2, although the transition is
    // already set up by then. A listener that took the current state instead would report the
    // transition.
    EXPECT_EQ(complete.managerType, LevelManagerEnum::RunWithObstacles);
    EXPECT_EQ(complete.currentLevel, 2);
    const Announcement& increased = f.listener->heard[2];
    EXPECT_EQ(increased.currentLevel, 3);
    EXPECT_EQ(increased.messages, std::vector<std::string>{"Round 3"});

    // The mode is closed before the transition is set up; the transition hears the mode it follows.
    EXPECT_EQ(Since(f.log, logFrom), (std::vector<std::string>{"RunWithObstacles.CloseLevel", "Transition.SendGameData(1,0,RunWithObstacles)",
                                                               "Transition.InitLevel", "Transition.StartLevel"}));
    EXPECT_EQ(f.CurrentMainPanel(), PanelTypeEnum::Win);
    // The next mode is already chosen while the transition screen is still open; the mode itself
    // starts only when the player goes on.
    EXPECT_EQ(f.game->CurrentLevelManager(), LevelManagerEnum::TypeAndThrow);
    // The achievements were not cleared after round 1, so the pair of events appears twice, once
    // for each won round.
    EXPECT_EQ(f.achievements->heard, (std::vector<InteractionEvents>{InteractionEvents::OnRaceWon, InteractionEvents::WinInRow,
                                                                     InteractionEvents::OnRaceWon, InteractionEvents::WinInRow}));
}

// From 100 the first win leaves 50 plus a draw of 0 to 24, hence 50 to 74. Twenty seeds try the
// bounds with different draws.
TEST(GameManagerRounds, TheRivalCountShrinksFromOneHundredWithinItsBounds) {
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        GameFlow f({0, 1, 2, 3}, seed);
        f.Boot();
        f.StartFromMenu();
        f.CurrentMode().End(true);
        EXPECT_GE(f.game->CurrentRivalCount(), 50);
        EXPECT_LE(f.game->CurrentRivalCount(), 74);
    }
}

TEST(GameManagerRounds, AWonLastRoundPassesTheBattleAndOpensTheBattleWin) {
    GameFlow f;
    f.Boot();
    f.StartFromMenu();
    for (int i = 0; i < 3; ++i) f.WinRoundAndGoOn();
    // The skin is set before the round ends because the end of the battle looks at it: with Cop,
    // OnPoliceSkinPlayed is announced after the two win events.
    f.record().ActualSkin = Enum::PersonType::Cop;
    f.listener->heard.clear();
    f.achievements->heard.clear();

    f.CurrentMode().End(true);  // round 4

    ASSERT_EQ(f.listener->Events(), (std::vector<GameManagerEvents>{GameManagerEvents::OnLevelLoaded, GameManagerEvents::OnBattleComplete,
                                                                    GameManagerEvents::OnLevelIncreased}));
    EXPECT_EQ(f.listener->heard[0].managerType, LevelManagerEnum::BattleWin);
    EXPECT_EQ(f.listener->heard[1].messages, std::vector<std::string>{"Battle1"});
    EXPECT_EQ(f.listener->heard[2].messages, std::vector<std::string>{"Round 1"});  // round 5, the next battle's first
    EXPECT_EQ(f.record().PassedBattleCount, 1);
    // The count is reset to 100 for the next battle, even though the round was won, while the
    // round number runs on to 5. Only the shown number starts again at "Round 1".
    EXPECT_EQ(f.game->CurrentRivalCount(), 100);
    EXPECT_EQ(f.game->CurrentRound(), 5);
    EXPECT_EQ(f.game->CurrentLevelManager(), LevelManagerEnum::KeyDash);
    EXPECT_EQ(f.CurrentMainPanel(), PanelTypeEnum::Interstitial);
    EXPECT_EQ(f.achievements->heard, (std::vector<InteractionEvents>{InteractionEvents::OnRaceWon, InteractionEvents::WinInRow,
                                                                     InteractionEvents::OnPoliceSkinPlayed}));
    // Progress of the modes with an entry rose once per won round and is stored.
    EXPECT_EQ(f.game->LevelProgresses()->Item(LevelManagerEnum::KeyDash)->Progress, 2);
    EXPECT_EQ(f.economy.prefs.GetInt("TowerProgress", 0), 2);
}

TEST(GameManagerRounds, ANewBattleFromTheResultsSkipsTheLobbyAndKeepsCounting) {
    GameFlow f;
    f.Boot();
    f.StartFromMenu();
    for (int i = 0; i < 4; ++i) f.WinRoundAndGoOn();
    EXPECT_EQ(f.game->CurrentRound(), 5);
    // The fourth win leads through the results straight into a round, so the game panel is open
    // here and not the lobby.
    EXPECT_EQ(f.CurrentMainPanel(), PanelTypeEnum::Game);
    // The lobby was set up once only, in the first battle.
    EXPECT_EQ(std::count(f.log.begin(), f.log.end(), "FakeLobby.StartLevel"), 1);
    EXPECT_EQ(std::count(f.log.begin(), f.log.end(), "Results.StartLevel"), 1);
    // The second battle's first round is loaded at level 2 of KeyDash, after the results.
    const auto results = std::find(f.log.begin(), f.log.end(), "Results.StartLevel");
    // The two entries right after the results have to be their closing and the start of KeyDash.
    // In the latter, 0 is the position of a first round, 2 the level reached by the earlier win,
    // and Results the state it follows.
    EXPECT_EQ(std::vector<std::string>(results + 1, results + 3),
              (std::vector<std::string>{"Results.CloseLevel", "KeyDash.SendGameData(0,2,Results)"}));
}

// One lost round and where the menu button must lead from it: the state announced and the main
// panel left open.
struct LostCase {
    int round;
    LevelManagerEnum target;
    PanelTypeEnum panel;
};

TEST(GameManagerLostRound, TheMenuButtonEndsTheBattleAtTheResultsAfterTheLastRoundElseAtTheMenu) {
    for (const LostCase& c : {LostCase{4, LevelManagerEnum::Results, PanelTypeEnum::Results},
                              LostCase{2, LevelManagerEnum::MainMenu, PanelTypeEnum::Main}}) {
        SCOPED_TRACE(c.round);
        GameFlow f;
        f.Boot();
        f.StartFromMenu();
        // Counts from 1, so a case for round 4 wins three rounds first and a case for round 2 wins
        // one.
        for (int i = 1; i < c.round; ++i) f.WinRoundAndGoOn();
        // Kept before the loss is handled, because the menu button resets the battle and
        // CurrentLevelManager then names KeyDash again.
        const LevelManagerEnum lostMode = f.game->CurrentLevelManager();
        f.listener->heard.clear();
        f.achievements->heard.clear();

        f.CurrentMode().End(false);
        EXPECT_EQ(f.listener->Events(), std::vector<GameManagerEvents>{GameManagerEvents::OnLevelFailured});
        EXPECT_EQ(f.achievements->heard, std::vector<InteractionEvents>{InteractionEvents::OnRaceLost});
        EXPECT_TRUE(f.Panel(PanelTypeEnum::Loose).IsOpen());
        // After the loss the mode is still the state to be closed. It stays set up behind the
        // panel, since a watched video may yet turn the round into a won one.
        EXPECT_EQ(f.game->PreviousStateManager(), &f.Mode(lostMode));

        // Taken after the loss, so the first entry found later is the first thing the button does,
        // namely closing the lost mode.
        const std::size_t logFrom = f.log.size();
        f.Panel(PanelTypeEnum::Loose).BackToMenuTryAction.Raise();
        EXPECT_EQ(f.listener->heard.back().managerType, c.target);
        // Index 0 is the failure from before; the end of the battle comes next, ahead of the
        // announcement of the target state, which is the last one.
        EXPECT_EQ(f.listener->Events()[1], GameManagerEvents::OnBattleEnded);
        EXPECT_EQ(Since(f.log, logFrom).front(), Name(lostMode) + ".CloseLevel");
        EXPECT_EQ(f.CurrentMainPanel(), c.panel);
        EXPECT_EQ(f.game->CurrentRound(), 1);
        EXPECT_EQ(f.game->CurrentLevelManager(), LevelManagerEnum::KeyDash);
        EXPECT_EQ(f.game->CurrentRivalCount(), 100);
    }
}

TEST(GameManagerLostRound, AWatchedVideoCountsTheRoundAsWon) {
    GameFlow f;
    f.Boot();
    f.StartFromMenu();
    f.CurrentMode().End(false);
    f.listener->heard.clear();
    // True reports a video that was watched. The round then takes the same path as a win: progress
    // rises from 1 to 2, the rival count falls below 100 and the transition opens.
    f.Panel(PanelTypeEnum::Loose).MoveToNextLevelAction.Raise(true);

    EXPECT_EQ(f.listener->Events(), (std::vector<GameManagerEvents>{GameManagerEvents::OnLevelLoaded, GameManagerEvents::OnLevelComplete,
                                                                    GameManagerEvents::OnLevelIncreased}));
    EXPECT_EQ(f.listener->heard[0].managerType, LevelManagerEnum::Transition);
    EXPECT_EQ(f.game->LevelProgresses()->Item(LevelManagerEnum::KeyDash)->Progress, 2);
    EXPECT_LT(f.game->CurrentRivalCount(), 100);
    EXPECT_EQ(f.game->CurrentRound(), 2);
    EXPECT_EQ(f.CurrentMainPanel(), PanelTypeEnum::Win);
}

TEST(GameManagerLostRound, ARoundsEndIsHandledOnce) {
    GameFlow f;
    f.Boot();
    // Before any round: a stray report changes nothing.
    f.Mode(LevelManagerEnum::KeyDash).End(true);
    // The panel's event is just as stray as the mode's report before it: no lost round is waiting,
    // so even true must not advance the game.
    f.Panel(PanelTypeEnum::Loose).MoveToNextLevelAction.Raise(true);
    EXPECT_EQ(f.game->CurrentRound(), 1);

    f.StartFromMenu();
    f.CurrentMode().End(false);
    // The baseline is taken after the first loss. Two further reports from the mode and a panel
    // event with false must leave it unchanged, or a round would be announced or counted twice.
    const auto heard = f.listener->heard.size();
    f.Mode(LevelManagerEnum::KeyDash).End(false);  // the mode reports again
    f.Mode(LevelManagerEnum::KeyDash).End(true);   // ... or late, with the other result
    f.Panel(PanelTypeEnum::Loose).MoveToNextLevelAction.Raise(false);
    EXPECT_EQ(f.listener->heard.size(), heard);

    f.Panel(PanelTypeEnum::Loose).MoveToNextLevelAction.Raise(true);  // the video
    EXPECT_EQ(f.game->CurrentRound(), 2);
    // KeyDash reports although its round is over and the game stands at round 2. Handling it would
    // count a win for a round that was not played.
    f.Mode(LevelManagerEnum::KeyDash).End(true);  // a late report after the won round
    EXPECT_EQ(f.game->CurrentRound(), 2);
}

TEST(GameManagerStates, EveryVisitSetsTheCameraTriggerThenSendsInitsAndStarts) {
    GameFlow f;
    f.Boot();
    // Forgets the calls made at boot. The trigger set there is still pending, which is why the
    // next visit begins with ResetTrigger:MainMenu.
    f.animator->ClearCalls();
    const std::size_t logFrom = f.log.size();
    f.Panel(PanelTypeEnum::Main).OpenExtraStateAction.Raise(LevelManagerEnum::FakeLobby, true);
    // The old state is closed before the new one receives its data, and the data comes before
    // InitLevel and StartLevel, so a state can rely on it in both.
    EXPECT_EQ(Since(f.log, logFrom), (std::vector<std::string>{"MainMenu.CloseLevel", "FakeLobby.SendGameData(0,0,MainMenu)",
                                                               "FakeLobby.InitLevel", "FakeLobby.StartLevel"}));
    f.Panel(PanelTypeEnum::Lobby).StartGameAction.Raise();
    // The fixture's camera takes no trigger, so each new one replaces the one still pending.
    EXPECT_EQ(f.animator->calls(), (std::vector<std::string>{"ResetTrigger:MainMenu", "SetTrigger:FakeLobby", "ResetTrigger:FakeLobby",
                                                             "SetTrigger:KeyDash"}));
    // The round's panel is opened through the UI controller, so it is the current main panel.
    EXPECT_EQ(f.CurrentMainPanel(), PanelTypeEnum::Game);
    EXPECT_TRUE(f.Panel(PanelTypeEnum::Game).IsOpen());
    // The last announcement is the start of the battle, so the loaded level is the one before it.
    const Announcement& loaded = f.listener->heard[f.listener->heard.size() - 2];
    EXPECT_EQ(loaded.event, GameManagerEvents::OnLevelLoaded);
    EXPECT_EQ(loaded.managerType, LevelManagerEnum::KeyDash);
    EXPECT_TRUE(loaded.hasRecord);
    EXPECT_EQ(f.listener->heard.back().event, GameManagerEvents::OnBattleStarted);
}

TEST(GameManagerStates, TheCameraEndsOnTheStateSetUpLastEvenWhenTwoComeInOneFrame) {
    GameFlow f;
    f.camera.states.clear();
    // The order of this list matters: Results stands before FakeLobby, so the wrong trigger would
    // win if both were left pending. The setup is replaced before Boot, which already sends the
    // camera its first trigger.
    for (const char* state : {"MainMenu", "Results", "FakeLobby"}) {
        f.camera.states.push_back(Engine::AnimatorState{state, 1.0f, true, "camera"});
        f.camera.transitions.push_back({"", state, Engine::AnimatorTransition::Condition::Trigger, state});
    }
    f.Boot();
    // The lobby, then the results within one frame: the lobby's trigger comes later in the camera's list, so
    // left pending it would be taken after the results'.
    f.Panel(PanelTypeEnum::Main).OpenExtraStateAction.Raise(LevelManagerEnum::FakeLobby, true);
    f.Panel(PanelTypeEnum::Main).OpenExtraStateAction.Raise(LevelManagerEnum::Results, true);
    // Both requests are raised before the driver steps, so the camera sees them together. The
    // steps then give it time to settle on its final state.
    f.economy.driver.Step(4);
    EXPECT_EQ(f.animator->CurrentStateName(), "Results");
}

TEST(GameManagerStates, GoingBackOpensThePreviousStateAndItsPanel) {
    GameFlow f;
    f.Boot();
    // The main menu is opened again and then the shop, so the main menu is the state to return to
    // when the shop panel is left.
    f.Panel(PanelTypeEnum::Main).OpenExtraStateAction.Raise(LevelManagerEnum::MainMenu, true);
    f.Panel(PanelTypeEnum::Main).OpenExtraStateAction.Raise(LevelManagerEnum::Shop, false);
    // The test opens the shop panel itself, so that the later check for the main panel proves a
    // real change of panel.
    f.uiController->OpenPanel(PanelTypeEnum::Shop);
    f.Panel(PanelTypeEnum::Shop).ExitAction.Raise(false);
    EXPECT_EQ(f.CurrentMainPanel(), PanelTypeEnum::Main);
    EXPECT_EQ(f.log.back(), "MainMenu.StartLevel");
    // OpenExtraStateAction with Default only stops the music.
    const auto logSize = f.log.size();
    f.Panel(PanelTypeEnum::Main).OpenExtraStateAction.Raise(LevelManagerEnum::Default, true);
    EXPECT_EQ(f.log.size(), logSize);
}

TEST(GameManagerStates, TheTransitionMenuButtonResetsTheBattleAndTheRivalCount) {
    GameFlow f;
    f.Boot();
    f.StartFromMenu();
    f.CurrentMode().End(true);
    // Stops here if the count did not fall, since the check for 100 after the reset would then
    // prove nothing.
    ASSERT_LT(f.game->CurrentRivalCount(), 100);
    f.Panel(PanelTypeEnum::Win).OpenExtraStateAction.Raise(LevelManagerEnum::MainMenu, true);
    // The panel raises two events. The first moves to the main menu, and this one puts the round
    // back to 1 and the rivals back to 100.
    f.Panel(PanelTypeEnum::Win).ResetProgressAction.Raise();
    EXPECT_EQ(f.game->CurrentRound(), 1);
    EXPECT_EQ(f.game->CurrentRivalCount(), 100);
    // The next battle's first transition counts from 100 again.
    f.StartFromMenu();
    f.CurrentMode().End(true);
    // A count carried over from the first battle would usually end below this: 60 rivals would
    // leave 30 to 44, while a fresh 100 leaves at least 50.
    EXPECT_GE(f.game->CurrentRivalCount(), 50);
}

TEST(GameManagerStates, AModeWithoutAManagerRefusesToStartTheBattle) {
    GameFlow f;
    // The table entry stays and only its manager is removed, before Boot, so the game has to
    // notice the gap when the battle is about to start.
    f.game->_stateManagers.Item(LevelManagerEnum::KeyDash)->Manager = nullptr;
    f.Boot();
    Engine::LogCapture log;
    f.StartFromMenu();
    EXPECT_TRUE(log.Contains("no typing mode is built for KeyDash", Engine::LogLevel::Error));
    EXPECT_EQ(f.log.back(), "FakeLobby.StartLevel");  // the lobby stays
    // The refusal has to come before the game changes anything, so that the round is still 1 and
    // the lobby remains usable.
    EXPECT_EQ(f.game->CurrentRound(), 1);
}

TEST(GameManagerCohort, TheCohortReordersTheAuthoredModes) {
    // Each number is an index into the authored order KeyDash, RunWithObstacles, TypeAndThrow,
    // TowerType. The sequence 2, 0, 3, 1 therefore gives TypeAndThrow, KeyDash, TowerType,
    // RunWithObstacles.
    GameFlow f({2, 0, 3, 1});
    f.Boot();
    EXPECT_EQ(f.game->LevelManagers, (std::vector<LevelManagerEnum>{LevelManagerEnum::TypeAndThrow, LevelManagerEnum::KeyDash,
                                                                    LevelManagerEnum::TowerType, LevelManagerEnum::RunWithObstacles}));
    // The main menu gets the first mode's level (TypeAndThrow keeps none: 1), and round 1 plays it.
    f.StartFromMenu();
    EXPECT_EQ(f.game->CurrentLevelManager(), LevelManagerEnum::TypeAndThrow);
    f.WinRoundAndGoOn();
    EXPECT_EQ(f.game->CurrentLevelManager(), LevelManagerEnum::KeyDash);
}

TEST(GameManagerCohort, WithCohortsOffOrAnIndexOutOfRangeTheAuthoredOrderIsKept) {
    const std::vector<LevelManagerEnum> authored(std::begin(GameFlow::kModes), std::end(GameFlow::kModes));
    {
        GameFlow f({2, 0, 3, 1});
        // Set before Boot, because the modes are put in their order there. The indices are valid
        // and would reorder the modes if the flag were on.
        f.game->UseCohort = false;
        f.Boot();
        EXPECT_EQ(f.game->LevelManagers, authored);
    }
    {
        // Four modes allow indices 0 to 3, so the 4 is out of range. The whole order is then
        // dropped; applying the valid part would repeat or lose modes.
        GameFlow f({2, 0, 4, 1});
        Engine::LogCapture log;
        f.Boot();
        EXPECT_EQ(f.game->LevelManagers, authored);
        EXPECT_TRUE(log.Contains("out of range", Engine::LogLevel::Error));
    }
}

TEST(GameManagerLifetime, ADestroyedGameManagerNoLongerAnswersPanelsOrModes) {
    GameFlow f;
    f.Boot();
    f.economy.scene().Destroy(f.game->gameObject());
    // The checks below hold after one more frame; the state between Destroy and this step is not
    // tested.
    f.economy.driver.Step();
    const auto logSize = f.log.size();
    f.StartFromMenu();
    // The panels and modes outlive the manager and can still raise their events. A handler left
    // behind would call into a destroyed object, so both the log and the handler counts are
    // checked.
    f.Mode(LevelManagerEnum::KeyDash).End(true);
    EXPECT_EQ(f.log.size(), logSize);
    EXPECT_EQ(f.Panel(PanelTypeEnum::Main).StartGameAction.HandlerCount(), 0u);
    EXPECT_EQ(f.Mode(LevelManagerEnum::KeyDash).EndGameAction.HandlerCount(), 0u);
}

// The game flow with an audio manager (the win and lose sounds, one background track) and the analytics
// manager in the scene.
struct HeardFlow {
    // Members are destroyed in reverse order, so these declared before the game flow outlive the
    // scene whose components hold pointers to the mixer, the clips and the preferences.
    Engine::AudioClipLibrary clips;
    Engine::RecordingAudioOutput output;
    Engine::AudioMixer mixer;
    Engine::MemoryPreferenceStore preferences;
    GameFlow f;  // last: the scene's sources stop into the mixer when it goes
    // Both point to components that the scene owns, so they are not deleted here and are valid
    // only as long as the game flow is.
    Managers::AudioManager* audio = nullptr;
    Managers::AnalyticsManager* analytics = nullptr;

    // Connects everything to the scene but does not boot it. A test calls Boot on the game flow
    // afterwards, so the managers find their sources, clips and data in place when they start.
    HeardFlow() {
        mixer.SetOutput(&output);
        Engine::Scene& s = f.economy.scene();
        audio = &s.CreateObject("Audio").AddComponent<Managers::AudioManager>();
        auto& music = s.CreateObject("Music").AddComponent<Engine::AudioSource>();
        music.mixer = &mixer;
        audio->_backMusicAudioSource = &music;
        ::BackMusicModel track;
        track._backMusicClip = clips.Get("music");
        audio->_backMusicModels = {track};
        // Sound creates an object in the scene and returns its model by reference, so the
        // addresses stored here refer to components of the scene and not to temporaries.
        audio->_soundModels = {&Sound("win", Enum::SoundEnum::Win_Screen), &Sound("lose", Enum::SoundEnum::Lose_Screen)};
        f.game->_audioManager = audio;
        analytics = &s.CreateObject("Analytics").AddComponent<Managers::AnalyticsManager>();
        analytics->_dataManager = f.economy.data;
        // The analytics manager gets a preference store of its own, so nothing it stores is mixed
        // into the economy's preferences.
        analytics->_preferences = &preferences;
    }
    ::SoundModel& Sound(const char* clip, Enum::SoundEnum key) {
        // The clip's name serves both as the object's name and as the key into the clip library,
        // so Last can later be compared with "win" or "lose".
        auto& go = f.economy.scene().CreateObject(clip);
        auto& source = go.AddComponent<Engine::AudioSource>();
        source.mixer = &mixer;
        source.clip = clips.Get(clip);
        auto& model = go.AddComponent<::SoundModel>();
        model._audioSource = &source;
        model._soundEnum = key;
        return model;
    }
    [[nodiscard]] bool MusicPlays() const { return audio->_backMusicAudioSource->isPlaying(); }
    // Gives an empty text when nothing has played yet, since calling back() on an empty list is
    // undefined.
    [[nodiscard]] std::string Last() const { return output.PlayedClips().empty() ? "" : output.PlayedClips().back(); }
    // The round record the analytics manager holds: the round shown and the mode.
    [[nodiscard]] std::pair<std::string, std::string> RoundRecord() const {
        const auto& d = analytics->AnalyticsDictionary();
        const auto round = d.find(Managers::AnalyticsManager::_Current_round);
        const auto mode = d.find(Managers::AnalyticsManager::_Level_type);
        // If either entry is missing, an empty pair is returned, so a comparison fails with
        // readable values instead of reading past the end of the dictionary.
        if (round == d.end() || mode == d.end()) return {};
        // Both values have to be held as text: the round is kept as "1", not as the number 1.
        return {std::get<std::string>(round->second), std::get<std::string>(mode->second)};
    }
};

// A round starts the background track and its analytics record; a screen opening stops the track; a won round
// sounds Win_Screen and records its completion, a lost one sounds Lose_Screen and records the failure; the
// last round of a battle records its completion as round 0.
TEST(GameManagerSounds, TheTrackPlaysDuringRoundsAndEachEndOfARoundIsHeardAndRecorded) {
    HeardFlow g;
    g.f.Boot();
    g.f.StartFromMenu();
    EXPECT_TRUE(g.MusicPlays());
    EXPECT_EQ(g.Last(), "music");
    EXPECT_EQ(g.RoundRecord(), (std::pair<std::string, std::string>{"1", "KeyDash"}));

    g.f.CurrentMode().End(true);
    EXPECT_FALSE(g.MusicPlays());  // the transition screen
    EXPECT_EQ(g.Last(), "win");
    // The record still names round 1, although the game has already moved on to round 2 when the
    // completion is recorded.
    EXPECT_EQ(g.RoundRecord(), (std::pair<std::string, std::string>{"1", "KeyDash"}));

    g.f.NextRoundFromTransition();
    EXPECT_TRUE(g.MusicPlays());
    EXPECT_EQ(g.RoundRecord(), (std::pair<std::string, std::string>{"2", "RunWithObstacles"}));
    g.f.CurrentMode().End(false);
    EXPECT_EQ(g.Last(), "lose");
    EXPECT_EQ(g.RoundRecord(), (std::pair<std::string, std::string>{"2", "RunWithObstacles"}));
    // After the video the transition opens as for a win, so the same helper leads on into round 3.
    g.f.Panel(PanelTypeEnum::Loose).MoveToNextLevelAction.Raise(true);  // a watched video: won after all
    g.f.NextRoundFromTransition();
    g.f.CurrentMode().End(true);
    g.f.NextRoundFromTransition();
    EXPECT_EQ(g.RoundRecord(), (std::pair<std::string, std::string>{"4", "TowerType"}));
    // The number of clips played so far, so that the end of the battle can be shown to add exactly
    // one: the win sound, with no restart of the track.
    const std::size_t played = g.output.PlayedClips().size();
    g.f.CurrentMode().End(true);  // the battle's last round
    EXPECT_FALSE(g.MusicPlays());
    EXPECT_EQ(g.output.PlayedClips().size(), played + 1);
    EXPECT_EQ(g.Last(), "win");
    // The fourth round of four is recorded as "0", unlike the "4" it had while in play; the mode
    // stays TowerType.
    EXPECT_EQ(g.RoundRecord(), (std::pair<std::string, std::string>{"0", "TowerType"}));
}

}  // namespace
