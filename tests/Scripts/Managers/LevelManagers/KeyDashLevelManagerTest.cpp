// The KeyDash race: rival pace from the stored speed, the text and the finish placed for it, and who decides
// the round.
#include <gtest/gtest.h>

#include <cmath>

#include "KeyDashFixture.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Log.h"
#include <set>

namespace KeyDashTest {
namespace {

using Enum::RoundInfoEnum;

// Stored speed 2.0 characters per second; the factor drawn at each bound in turn. The factor fields are
// swapped (the "max" is the smaller), and the draw goes between the smaller and the larger all the same.
TEST_F(KeyDashRound, RivalPaceComesFromTheStoredSpeedWithTheFactorAtItsBounds) {
    economy.prefs.SetFloat("MechanicsAverageSpeed_KeyDash", 2.0f);
    Boot();
    struct Case {
        bool atLow;
        float expected;
    };
    for (const Case c : {Case{true, 1.0f / 1.7f}, Case{false, 1.0f / 2.1f}}) {
        std::vector<std::pair<float, float>> draws;
        mode->DrawBetween = [&](float a, float b) {
            draws.emplace_back(a, b);
            return c.atLow ? a : b;
        };
        mode->InitLevel();
        ASSERT_EQ(draws.size(), 2u) << "one draw per rival";
        for (const auto& [a, b] : draws) {
            EXPECT_FLOAT_EQ(a, 0.85f);
            EXPECT_FLOAT_EQ(b, 1.05f);
        }
        for (const Lane& lane : lanes) EXPECT_NEAR(lane.controller->TimeToWriteSymble(), c.expected, 1e-6f);
        EXPECT_NEAR(library.Item(0)->KeyDashEnemySetupDatas()[0].TimeToWrite(), c.expected, 1e-6f);
        mode->CloseLevel();
    }
}

TEST_F(KeyDashRound, RivalPaceIsDrawnPerRivalWithinTheRange) {
    economy.prefs.SetFloat("MechanicsAverageSpeed_KeyDash", 2.0f);
    Boot();
    Engine::LogCapture log;
    mode->InitLevel();
    for (const Lane& lane : lanes) {
        EXPECT_GE(lane.controller->TimeToWriteSymble(), 1.0f / 2.1f - 1e-6f);
        EXPECT_LE(lane.controller->TimeToWriteSymble(), 1.0f / 1.7f + 1e-6f);
    }
    EXPECT_NE(lanes[0].controller->TimeToWriteSymble(), lanes[1].controller->TimeToWriteSymble());
    EXPECT_TRUE(log.Contains("User print speed: 2", Engine::LogLevel::Info));
    EXPECT_TRUE(log.Contains("First enemy speed: ", Engine::LogLevel::Info));
    EXPECT_TRUE(log.Contains("Second enemy speed: ", Engine::LogLevel::Info));
}

TEST_F(KeyDashRound, ANonPositiveStoredSpeedKeepsTheAuthoredPace) {
    economy.prefs.SetFloat("MechanicsAverageSpeed_KeyDash", 0.0f);
    library.Item(0)->KeyDashEnemySetupDatas()[0].TimeToWrite(0.3f);
    library.Item(0)->KeyDashEnemySetupDatas()[1].TimeToWrite(0.4f);
    Boot();
    mode->InitLevel();
    EXPECT_FLOAT_EQ(lanes[0].controller->TimeToWriteSymble(), 0.3f);
    EXPECT_FLOAT_EQ(lanes[1].controller->TimeToWriteSymble(), 0.4f);
}

// Level 1..9 use their own key; from level 10 on a key is drawn from 0 to 9 at each round.
TEST_F(KeyDashRound, TheLevelPicksTheTextKey) {
    Boot();
    EXPECT_EQ(mode->MaxLevelsCount(), 10);
    for (int level : {1, 5, 9}) {
        mode->SendGameData(RoundInfoEnum::IntermediateRound, level, Enum::LevelManagerEnum::FakeLobby);
        mode->InitLevel();
        EXPECT_EQ(text->TextToInput(), std::u16string(static_cast<std::size_t>(level + 1), u'a')) << level;
        mode->CloseLevel();
    }
    std::set<std::size_t> lengths;
    for (int round = 0; round < 60; ++round) {
        mode->SendGameData(RoundInfoEnum::IntermediateRound, 12, Enum::LevelManagerEnum::FakeLobby);
        mode->InitLevel();
        lengths.insert(text->TextToInput().size());
        mode->CloseLevel();
    }
    EXPECT_EQ(*lengths.begin(), 1u);   // key 0 can be drawn
    EXPECT_EQ(*lengths.rbegin(), 10u); // key 9, never beyond
}

// A Cyrillic text of 20 characters (37 bytes in UTF-8): the finish goes 20 units beyond the place point.
TEST_F(KeyDashRound, ACyrillicTextPlacesTheFinishOneUnitPerCharacter) {
    table.LoadFromString("Key,Russian,English\nKeyDashMode.Count,2,2\nKeyDashMode.0,a,a\n"
                         "KeyDashMode.1,Съешь же ещё булочку,Съешь же ещё булочку\n",
                         "Localization.csv");
    Boot();
    mode->SendGameData(RoundInfoEnum::IntermediateRound, 1, Enum::LevelManagerEnum::FakeLobby);
    mode->InitLevel();
    EXPECT_EQ(text->TextToInput().size(), 20u);
    EXPECT_FLOAT_EQ(finish->transform().position().x, 5.0f + 20.0f);
    EXPECT_EQ(finish->transform().position().y, 0.0f);
}

TEST_F(KeyDashRound, SetUpAnnouncesTheRunnersTheFinishAndTheInput) {
    Boot();
    Visit(1);
    ASSERT_EQ(heard.announcements.size(), 1u);
    const auto& setup = heard.announcements[0];
    EXPECT_EQ(setup.Event, LevelManagerEvents::OnSetupStateLoaded);
    ASSERT_EQ(setup.Markables.size(), 3u);
    EXPECT_EQ(setup.Markables[0], hero);
    EXPECT_EQ(setup.Markables[1], lanes[0].runner);
    EXPECT_EQ(setup.Markables[2], lanes[1].runner);
    EXPECT_EQ(setup.FinishTransform, &finish->transform());
    EXPECT_EQ(setup.PlayerData, &economy.record());
    ASSERT_EQ(heard.inputs.size(), 1u);
    const auto& opened = heard.inputs[0];
    EXPECT_EQ(opened.Event, InputEvent::OnInputSystemOpened);
    EXPECT_EQ(opened.ManagerType, Enum::LevelManagerEnum::KeyDash);
    EXPECT_EQ(opened.Delay, 3);
    EXPECT_TRUE(opened.Sender.TutorialRequired);
    EXPECT_EQ(opened.Sender.InputType, Enum::InputSystem::Keyboard);
    mode->CloseLevel();
    heard.inputs.clear();
    Visit(2);
    EXPECT_FALSE(heard.inputs.at(0).Sender.TutorialRequired);
}

// Nothing can be typed during the start delay; at its end the text is typeable and the start is announced.
TEST_F(KeyDashRound, TheTextBecomesTypeableAtTheEndOfTheStartDelay) {
    Boot();
    Visit(1, RoundInfoEnum::FirstBattleRound);
    economy.driver.StepSeconds(2.9);
    economy.driver.input.QueueText(u"a");
    economy.driver.Step();
    EXPECT_EQ(text->Progress(), 0);
    EXPECT_FALSE(mode->IsGamePlaying());
    economy.driver.StepSeconds(0.2);
    EXPECT_TRUE(mode->IsGamePlaying());
    EXPECT_EQ(heard.announcements.back().Event, LevelManagerEvents::OnBattleStarted);
    EXPECT_EQ(heard.announcements.back().LettersCount, 2);
    EXPECT_EQ(heard.announcements.back().FinishTransform, &finish->transform());
    for (const Lane& lane : lanes) EXPECT_TRUE(lane.controller->IsGamePlaying());
}

TEST_F(KeyDashRound, TheWaitIsBuiltAtCreationButTheSentDelayFollowsTheField) {
    Boot();
    mode->_startDelayTime = 1;
    Visit(1);
    EXPECT_EQ(heard.inputs.at(0).Delay, 1);
    economy.driver.StepSeconds(2.0);
    EXPECT_FALSE(mode->IsGamePlaying());
    economy.driver.StepSeconds(1.1);
    EXPECT_TRUE(mode->IsGamePlaying());
}

TEST_F(KeyDashRound, EachAcceptedCharacterStepsTheHeroAndCountsOnce) {
    Boot();
    Visit(1);
    PassStartDelay();
    const float wallAt = heroWall->transform().position().x;
    economy.driver.input.QueueText(u"a");
    economy.driver.Step();
    EXPECT_EQ(heard.symbolsPrinted, 1);
    EXPECT_EQ(heard.Count(Line(InputEvent::OnInputAccepted)), 1);
    EXPECT_FLOAT_EQ(heroWall->transform().position().x, wallAt + 1);
    EXPECT_EQ(heroLane->Cubes().size(), 1u);
    EXPECT_TRUE(hero->NeedToMove());
    // A wrong character moves nothing and reports the progress so far.
    economy.driver.input.QueueText(u"x");
    economy.driver.Step();
    EXPECT_EQ(heard.inputs.back().Event, InputEvent::OnInputRejected);
    EXPECT_EQ(heard.inputs.back().Sender.Progress, 1);
    EXPECT_FLOAT_EQ(heroWall->transform().position().x, wallAt + 1);
    EXPECT_EQ(heard.symbolsPrinted, 1);
}

// The text complete: keyboard hidden, the wall one step more, input closed; the rivals still run.
TEST_F(KeyDashRound, CompletingTheTextClosesTheInputAndLetsTheHeroThrough) {
    Boot();
    Visit(1);
    PassStartDelay();
    TypeAll();  // "aa"
    EXPECT_FALSE(mode->IsGamePlaying());
    EXPECT_EQ(heard.Count(Line(InputEvent::OnInputSystemClosed)), 1);
    EXPECT_FLOAT_EQ(heroWall->transform().position().x, 1 + 3);  // two steps and the finishing step
    EXPECT_TRUE(lanes[0].controller->IsGamePlaying());
    EXPECT_TRUE(results.empty());
}

// A rival over the line while the hero still types: the rival manager's arrival, then the failure, the
// end of the round and the closed input, all inside the contact.
TEST_F(KeyDashRound, ARivalFirstWhileTypingLosesAtOnce) {
    Boot();
    Visit(1);
    PassStartDelay();
    heard.lines.clear();
    Cross(lanes[0].runner->gameObject());
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"rivals." + std::to_string(static_cast<int>(LevelManagerEvents::OnEnemyFinished)),
                                                      Line(LevelManagerEvents::OnFailStateLoaded), "end.lost",
                                                      Line(InputEvent::OnInputSystemClosed)}));
    EXPECT_EQ(heard.announcements.back().ManagerType, Enum::LevelManagerEnum::KeyDash);
    EXPECT_EQ(mode->CurrentPlayerPos(), 2);
    for (const Lane& lane : lanes) EXPECT_FALSE(lane.controller->IsGamePlaying());
    // The hero crossing afterwards reports nothing more: the round was decided.
    Cross(hero->gameObject());
    economy.driver.StepSeconds(2.5);
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(heard.Count(Line(LevelManagerEvents::OnPlayerFinishedRound)), 0);
}

// Text complete, then a rival crosses, then the hero: no failure; the hero wins on crossing.
TEST_F(KeyDashRound, TextCompleteThenRivalThenHeroWins) {
    Boot();
    Visit(1);
    PassStartDelay();
    TypeAll();
    Cross(lanes[1].runner->gameObject());
    EXPECT_EQ(heard.Count(Line(LevelManagerEvents::OnFailStateLoaded)), 0);
    Cross(hero->gameObject());
    EXPECT_EQ(heard.announcements.back().Event, LevelManagerEvents::OnPlayerFinishedRound);
    EXPECT_EQ(heard.announcements.back().FinishTransform, finish->Portals.PortalOf(&hero->gameObject()));
    economy.driver.StepSeconds(0.9);
    EXPECT_TRUE(results.empty());
    economy.driver.StepSeconds(0.2);
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(heard.announcements.back().Event, LevelManagerEvents::OnWinStateLoaded);
}

// The hero first, in an intermediate round and in the battle's last: 1 s and a fall, or 2 s running on.
TEST_F(KeyDashRound, HeroFirstWinsAfterTheRoundsDelay) {
    struct Case {
        RoundInfoEnum round;
        double delay;
        LevelManagerEvents finishEvent;
        bool falls;
    };
    Engine::AnimatorController animations;
    animations.states = {{"Run", 1.0f, true, "run"}, {"Fall", 1.0f, false, "fall"}};
    animations.transitions = {{"", "Fall", Engine::AnimatorTransition::Condition::Trigger, "FallFlat"}};
    Engine::Animator& animator = hero->gameObject().AddComponent<Engine::Animator>();
    animator.controller = &animations;
    hero->_playerAnimator = &animator;
    Boot();
    for (const Case c : {Case{RoundInfoEnum::IntermediateRound, 1.0, LevelManagerEvents::OnPlayerFinishedRound, true},
                         Case{RoundInfoEnum::LastBattleRound, 2.0, LevelManagerEvents::OnPlayerFinishedBattle, false}}) {
        results.clear();
        animator.ClearCalls();
        Visit(1, c.round);
        PassStartDelay();
        TypeAll();
        Cross(hero->gameObject());
        EXPECT_EQ(heard.announcements.back().Event, c.finishEvent);
        const bool fell = std::find(animator.calls().begin(), animator.calls().end(), "SetTrigger:FallFlat") != animator.calls().end();
        EXPECT_EQ(fell, c.falls);
        for (const Lane& lane : lanes) EXPECT_FALSE(lane.controller->IsGamePlaying());
        economy.driver.StepSeconds(c.delay - 0.1);
        EXPECT_TRUE(results.empty());
        economy.driver.StepSeconds(0.2);
        EXPECT_EQ(results, std::vector<bool>{true});
        mode->CloseLevel();
    }
}

TEST_F(KeyDashRound, TheHeroIsCountedOncePerRound) {
    Boot();
    Visit(1);
    PassStartDelay();
    TypeAll();
    Cross(hero->gameObject());
    Cross(hero->gameObject());
    EXPECT_EQ(heard.Count(Line(LevelManagerEvents::OnPlayerFinishedRound)), 1);
    economy.driver.StepSeconds(3);
    EXPECT_EQ(results, std::vector<bool>{true});
}

// A body without a runner is ignored; so is a runner on a layer that is neither the hero's nor the rivals'.
TEST_F(KeyDashRound, OnlyRunnersOnTheirLayersCount) {
    Boot();
    Visit(1);
    PassStartDelay();
    Cross(scene().CreateObject("Crate"));
    lanes[0].runner->gameObject().layer = 0;
    Cross(lanes[0].runner->gameObject());
    EXPECT_TRUE(mode->IsGamePlaying());
    EXPECT_TRUE(results.empty());
}

// Closing during the delay before the win drops the win; closing during the start delay never starts play.
TEST_F(KeyDashRound, ClosingStopsThePendingStartAndEnd) {
    Boot();
    Visit(1);
    economy.driver.StepSeconds(1);
    mode->CloseLevel();
    economy.driver.StepSeconds(3);
    EXPECT_FALSE(mode->IsGamePlaying());
    EXPECT_FALSE(lanes[0].controller->IsGamePlaying());

    Visit(1);
    PassStartDelay();
    TypeAll();
    Cross(hero->gameObject());
    mode->CloseLevel();
    economy.driver.StepSeconds(3);
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(heard.announcements.back().Event, LevelManagerEvents::OnCloseStateLoaded);
    EXPECT_FALSE(hero->gameObject().activeSelf());
    EXPECT_TRUE(heroLane->Cubes().empty());
}

}  // namespace
}  // namespace KeyDashTest

namespace KeyDashTest {
namespace {

// The base's length counts every text in UTF-16 units; a mode with no levels gets key 0.
TEST_F(KeyDashRound, SequencesLengthSumsEveryTextAndNoLevelsGiveKeyZero) {
    auto& second = scene().CreateObject("Second").AddComponent<Wordloom::InputSequence>();
    table.LoadFromString("Key,Russian,English\nKeyDashMode.Count,0,0\n", "Localization.csv");
    Boot();
    text->TextToInput(u"ёжик");
    second.TextToInput(u"abcdef");
    mode->_inputSequences = {text, &second};
    EXPECT_EQ(mode->GetSequencesLength(), 10);
    EXPECT_EQ(mode->MaxLevelsCount(), 0);
    EXPECT_EQ(mode->GetLevelKey(), 0);
}

// The same mode as a battle's last round starts with OnStartStateLoaded and finishes with the battle's event.
TEST_F(KeyDashRound, TheLastRoundStartsPlainAndFinishesTheBattle) {
    Boot();
    Visit(1, Enum::RoundInfoEnum::LastBattleRound);
    PassStartDelay();
    EXPECT_EQ(heard.announcements.back().Event, LevelManagerEvents::OnStartStateLoaded);
    TypeAll();
    Cross(hero->gameObject());
    EXPECT_EQ(heard.announcements.back().Event, LevelManagerEvents::OnPlayerFinishedBattle);
}

}  // namespace
}  // namespace KeyDashTest
