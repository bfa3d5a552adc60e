// The unfinished modes: the battle royale's stickmen, the typewriter's scene and the word-order mode, whose
// missing operations fail with NotImplementedError.
#include <gtest/gtest.h>

#include "Engine/GameObject.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Transform.h"
#include "FrameDriver.h"
#include "Scripts/Managers/LevelManagers/WordOrderLevelManager.h"
#include "Scripts/Models/BattleRoyale/BattleRoyaleModels.h"

namespace {

namespace Managers = Assets::Scripts::Managers;
namespace Controllers = Assets::Scripts::Controllers;
namespace Models = Assets::Scripts::Models;

// One environment controller with a hero and three stickmen. Each figure has a stand that is a
// separate object, so the tests check its active state apart from that of the figure.
class BattleRoyale : public ::testing::Test {
protected:
    BattleRoyale() {
        env = &scene().CreateObject("Environment").AddComponent<Controllers::BattleRoyaleEnvironmentController>();
        hero = &scene().CreateObject("Hero").AddComponent<Controllers::PlayerBattleRoyalController>();
        env->_playerModelController = hero;
        env->_playerStandModel = &scene().CreateObject("HeroStand");
        auto& start = scene().CreateObject("Start");
        start.transform().SetPosition({1, 2, 3});
        env->_startPosTransform = &start.transform();
        for (int i = 0; i < 3; ++i) {
            auto& go = scene().CreateObject("Stickman" + std::to_string(i));
            auto& stickman = go.AddComponent<Models::BattleRoyaleEnemyModel>();
            stickman._enemyRigidbody = &go.AddComponent<Engine::Rigidbody>();
            stickman._stickmanStandObject = &scene().CreateObject("Stand" + std::to_string(i));
            auto& spot = scene().CreateObject("Spot" + std::to_string(i));
            // The spots differ in x, so each stickman has its own place to return to: {0, 0, 5},
            // {1, 0, 5} and {2, 0, 5}.
            spot.transform().SetPosition({static_cast<float>(i), 0, 5});
            stickman._stickmanDefaultPosTransform = &spot.transform();
            env->_battleRoyaleEnemyModels.push_back(&stickman);
        }
        scene().Boot();
    }
    Engine::Scene& scene() { return *driver.scene; }
    // The index must be 0 to 2, in the order in which the stickmen were added.
    Models::BattleRoyaleEnemyModel& Stickman(int i) { return *env->_battleRoyaleEnemyModels[static_cast<std::size_t>(i)]; }

    TestSupport::FrameDriver driver;
    Controllers::BattleRoyaleEnvironmentController* env = nullptr;
    Controllers::PlayerBattleRoyalController* hero = nullptr;
};

TEST_F(BattleRoyale, KickingThreeWhenTwoAreAliveKillsThoseTwoAndStops) {
    env->EnableLevelEnviroment(true);
    // Enabling the level also moves the hero to the start position.
    EXPECT_EQ(hero->transform().position(), (Engine::Vector3{1, 2, 3}));
    Stickman(0).KillStickMan();
    // The fall lasts three seconds; waiting 3.1 s means the first stickman is already hidden when
    // the kick comes.
    driver.StepSeconds(3.1);  // the first one is gone
    ASSERT_FALSE(Stickman(0).IsAlive());
    // The number is an upper limit. The dead stickman is not counted as a kick, and with only two
    // left the call has to end instead of searching for a third.
    env->KickEnemies(3);
    EXPECT_FALSE(Stickman(1).IsAlive());
    EXPECT_FALSE(Stickman(2).IsAlive());
    EXPECT_FALSE(Stickman(1)._stickmanStandObject->activeSelf());
    EXPECT_FALSE(Stickman(1)._enemyRigidbody->isKinematic);  // it falls under physics
}

TEST_F(BattleRoyale, AKilledStickmanDisappearsThreeSecondsLaterAndComesBackOnItsStand) {
    env->EnableLevelEnviroment(true);
    Stickman(1).transform().SetPosition({9, 9, 9});
    // A kick takes the first living stickman in list order, so number 0 falls and number 1 stays
    // alive.
    env->KickEnemies(1);
    // IsAlive turns false at once, while the object stays visible for the rest of the fall. Code
    // that asks whether a stickman is still in play must use IsAlive and not the active state.
    EXPECT_FALSE(Stickman(0).IsAlive());
    EXPECT_TRUE(Stickman(1).IsAlive());
    driver.StepSeconds(2.9);
    EXPECT_TRUE(Stickman(0).gameObject().activeSelf());
    // 2.9 + 0.2 = 3.1 s, so the two checks lie on either side of the three-second limit.
    driver.StepSeconds(0.2);
    EXPECT_FALSE(Stickman(0).gameObject().activeSelf());
    // Enabling has to undo everything the kill changed: the life flag, the stand, the kinematic
    // body and the position. Without a kinematic body the stickman would go on falling from its
    // stand.
    Stickman(0).EnableModel(true);
    EXPECT_TRUE(Stickman(0).IsAlive());
    EXPECT_TRUE(Stickman(0)._stickmanStandObject->activeSelf());
    EXPECT_TRUE(Stickman(0)._enemyRigidbody->isKinematic);
    EXPECT_EQ(Stickman(0).transform().position(), (Engine::Vector3{0, 0, 5}));
}

TEST_F(BattleRoyale, EnablingAgainStopsARunningFall) {
    env->EnableLevelEnviroment(true);
    env->KickAllEnemies();
    driver.StepSeconds(1);
    env->EnableLevelEnviroment(true);
    // Four seconds have passed since the kick, more than the three of the fall. If the second
    // enabling had left the old fall running, it would have hidden the revived stickmen by now.
    driver.StepSeconds(3);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Stickman(i).gameObject().activeSelf());
    // Disabling covers the hero and the hero's stand as well, not only the stickmen.
    env->EnableLevelEnviroment(false);
    EXPECT_FALSE(hero->gameObject().activeSelf());
    EXPECT_FALSE(env->_playerStandModel->activeSelf());
}

TEST(TypeWritter, ShowsTheMapAndPlacesTheHero) {
    TestSupport::FrameDriver driver;
    Engine::Scene& scene = *driver.scene;
    auto& env = scene.CreateObject("Environment").AddComponent<Controllers::TypeWritterEnvironmentController>();
    auto& hero = scene.CreateObject("Hero").AddComponent<Controllers::PlayerTypeWritterController>();
    env._playerModelController = &hero;
    env._map = &scene.CreateObject("Map");
    auto& start = scene.CreateObject("Start");
    start.transform().SetPosition({4, 0, 0});
    env._startPosTransform = &start.transform();
    scene.Boot();
    // Switched off first, so that the state seen after enabling must come from that call and not
    // from the way the objects were created.
    env.EnableLevelEnviroment(false);
    EXPECT_FALSE(env._map->activeSelf());
    env.EnableLevelEnviroment(true);
    EXPECT_TRUE(hero.gameObject().activeSelf());
    EXPECT_EQ(hero.transform().position(), (Engine::Vector3{4, 0, 0}));
    // This mode has no elements to offer, and its list is empty even while the level is enabled.
    EXPECT_TRUE(env.GetElements().empty());
}

TEST(WordOrder, RunsTheProtocolButItsMissingOperationsThrow) {
    TestSupport::FrameDriver driver;
    Engine::Scene& scene = *driver.scene;
    auto& env = scene.CreateObject("Environment").AddComponent<Controllers::WordOrderEnvironmentController>();
    auto& mode = scene.CreateObject("WordOrder").AddComponent<Managers::WordOrderLevelManager>();
    mode._environmentController = &env;
    // Collects each reported result, so an empty list at the end proves that neither a win nor a
    // loss was announced.
    std::vector<bool> ends;
    Engine::Subscription s = mode.EndGameAction.Connect([&](bool won) { ends.push_back(won); });
    scene.Boot();
    // The calls follow the order of a round: create, send the round's data, initialise, start, and
    // close at the end. None of them may throw, or the test would fail before it reaches the
    // checks below.
    mode.CreateLevel();
    mode.SendGameData(Assets::Scripts::Enum::RoundInfoEnum::IntermediateRound, 1, Assets::Scripts::Enum::LevelManagerEnum::FakeLobby);
    mode.InitLevel();
    mode.StartLevel();
    driver.StepSeconds(3.1);
    EXPECT_TRUE(mode.IsGamePlaying());
    // A full minute of play shows that no time limit ends the round by itself.
    driver.StepSeconds(60);
    EXPECT_TRUE(ends.empty());  // no round end is ever reported
    mode.CloseLevel();
    // Completing the level is the step that throws, although the round was closed normally just
    // before.
    EXPECT_THROW(mode.OnLevelCompleted(), Managers::NotImplementedError);
    EXPECT_THROW(env.EnableLevelEnviroment(true), Managers::NotImplementedError);
    EXPECT_THROW(env.EnableText(true), Managers::NotImplementedError);
    // The cast to void discards the result on purpose, since only the exception matters.
    EXPECT_THROW((void)env.GetElements(), Managers::NotImplementedError);
}

}  // namespace
