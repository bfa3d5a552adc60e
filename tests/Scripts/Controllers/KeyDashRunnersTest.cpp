// The runners and rivals of the race: the speed rule, the rival's frame-quantised timer, the lane cubes, and
// the rival manager's arrivals.
#include <gtest/gtest.h>

#include "Scripts/Managers/LevelManagers/KeyDashFixture.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Physics/Collider.h"
#include "Engine/UI/Button.h"
#include "Scripts/Controllers/PlayerConrollers/ChangePersonManager.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Physics/Rigidbody.h"

namespace KeyDashTest {
namespace {

TEST(RunnerSpeedRule, RaisesToTheLowerBoundThenByOneWhileBelowTheUpper) {
    TestSupport::FrameDriver driver;
    auto& runner = driver.scene->CreateObject("Runner").AddComponent<Controllers::PlayerModelController>();
    struct Case {
        float min, max, start;
        std::vector<float> velocities;
    };
    // In the first case speed 0 is lifted to 2, then raised by one to 3, giving 3 * 0.99 = 2.97;
    // the next call reaches 4 and 3.96, and stays there. The second case shows that the upper
    // bound only stops further raises: 3.5 is below 4, so it becomes 4.5. With equal bounds no
    // raise happens.
    for (const Case& c : {Case{2, 4, 0, {2.97f, 3.96f, 3.96f, 3.96f}}, Case{3, 4, 3.5f, {4.5f * 0.99f, 4.5f * 0.99f}},
                          Case{3.5f, 3.5f, 3.5f, {3.5f * 0.99f}}}) {
        runner._minSpeed = c.min;
        runner._maxSpeed = c.max;
        runner._speed = c.start;
        for (float v : c.velocities) {
            runner.DoMove();
            EXPECT_NEAR(runner.Velocity().x, v, 1e-5f) << c.min << " " << c.max << " " << c.start;
            EXPECT_EQ(runner.Velocity().y, 0);
        }
    }
}

// Rival steps counted frame by frame from its start.
class RivalTimer : public KeyDashRound {
protected:
    // Returns the 1-based frames on which the rival stepped, using a new cube on its lane as the
    // sign of a step. It boots the round itself, so call it once per test and do not boot before
    // it.
    std::vector<int> StepFrames(float timeToWrite, float frame, int frames) {
        Boot();
        Data::KeyDashEnemySetupData row;
        row.TimeToWrite(timeToWrite);
        // Setup comes first because it hands over the pace; the timer then runs only from
        // `StartGame()`.
        lanes[0].controller->SetupModel(row);
        lanes[0].controller->EnableModel(true);
        lanes[0].controller->StartGame();
        std::vector<int> steps;
        for (int f = 1; f <= frames; ++f) {
            // Compared around a single frame, so a frame is listed once however many cubes it
            // adds.
            const std::size_t before = lanes[0].map->Cubes().size();
            economy.driver.Step(1, frame);
            if (lanes[0].map->Cubes().size() > before) steps.push_back(f);
        }
        return steps;
    }
};

// 0.45 s at 30 frames per second: on the 14th frame, then every 14 frames (the overshoot is dropped).
TEST_F(RivalTimer, StepsOnTheFrameItsTimeRunsOutAndDropsTheOvershoot) {
    // 0.45 s is 13.5 frames, so the time runs out on frame 14. Each new period starts from zero;
    // carrying the half frame over would put the second step on frame 27 instead of 28.
    EXPECT_EQ(StepFrames(0.45f, 1.0f / 30, 45), (std::vector<int>{14, 28, 42}));
}

TEST_F(RivalTimer, APaceShorterThanAFrameStepsOncePerFrame) {
    // A frame of about 0.033 s would hold three periods of 0.01 s, yet no backlog is worked off:
    // frames without a step do not occur, and the timer starts anew each time.
    EXPECT_EQ(StepFrames(0.01f, 1.0f / 30, 4), (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(RivalTimer, AStepMovesTheWallTheRunnerAndTheLane) {
    Boot();
    Data::KeyDashEnemySetupData row;
    // Short enough to run out within one frame, so a single step of the driver is one step of the
    // rival.
    row.TimeToWrite(0.01f);
    lanes[0].controller->SetupModel(row);
    lanes[0].controller->EnableModel(true);
    // Read after the lane is enabled and before the start, so the difference below comes from the
    // rival's step alone.
    const float wallAt = lanes[0].wall->transform().position().x;
    lanes[0].controller->StartGame();
    economy.driver.Step();
    EXPECT_FLOAT_EQ(lanes[0].wall->transform().position().x, wallAt + 1);
    EXPECT_TRUE(lanes[0].runner->NeedToMove());
    // Ending the game stops the timer. With this pace the next five frames would otherwise push
    // the wall five more times.
    lanes[0].controller->OnEndGame();
    economy.driver.Step(5);
    EXPECT_FLOAT_EQ(lanes[0].wall->transform().position().x, wallAt + 1);
}

// The n-th cube lands n offsets ahead of the lane's origin, raised by the start height; hiding the lane
// removes them all and the next round starts again at one offset.
TEST_F(KeyDashRound, LaneCubesGoOneOffsetFurtherEachAndGoWithTheLane) {
    Boot();
    heroLane->_cubesXInstanceOffset = 1.5f;
    heroLane->EnableMap(true);
    // With an offset of 1.5 the cubes land at x = 1.5, 3.0 and 4.5.
    for (int i = 0; i < 3; ++i) heroLane->InstantiateCubeModel();
    ASSERT_EQ(heroLane->Cubes().size(), 3u);
    for (int n = 1; n <= 3; ++n) {
        const Engine::Vector3 at = heroLane->Cubes()[static_cast<std::size_t>(n - 1)]->transform().position();
        EXPECT_FLOAT_EQ(at.x, 1.5f * static_cast<float>(n));
        EXPECT_FLOAT_EQ(at.y, 1.0f);  // created a unit above the origin...
        EXPECT_EQ(&heroLane->Cubes()[0]->transform().parent()->gameObject(), heroLane->_map);
    }
    // Long enough for the cubes to finish settling from height 1 to 0 and to reach full scale.
    economy.driver.StepSeconds(1.1);
    for (Engine::GameObject* c : heroLane->Cubes()) {
        EXPECT_FLOAT_EQ(c->transform().position().y, 0.0f);  // ...and settled onto it
        EXPECT_EQ(c->transform().localScale(), Engine::Vector3::One());
    }
    // These references turn false once their object is destroyed. They are taken before the lane
    // is hidden, because hiding it empties the `Cubes()` list and would leave nothing to check.
    std::vector<Engine::Ref<Engine::GameObject>> cubes;
    for (Engine::GameObject* c : heroLane->Cubes()) cubes.emplace_back(c);
    heroLane->EnableMap(false);
    EXPECT_TRUE(heroLane->Cubes().empty());
    for (const auto& c : cubes) EXPECT_FALSE(c);
    EXPECT_FALSE(heroLane->_map->activeSelf());
    heroLane->EnableMap(true);
    heroLane->InstantiateCubeModel();
    // Back at one offset; without a reset of the count the fourth cube would land at 6.0.
    EXPECT_FLOAT_EQ(heroLane->Cubes()[0]->transform().position().x, 1.5f);
}

TEST_F(KeyDashRound, StartAndEndOfTheRivalsLeaveTheirFinishActionsAsTheyWere) {
    Boot();
    // Handlers may already be connected after the boot, so the test compares against this number,
    // not zero. The same number is used for the second lane at the end, which relies on both lanes
    // starting out alike.
    const std::size_t before = lanes[0].controller->EnemyFinishAction.HandlerCount();
    rivals->StartGame();
    EXPECT_EQ(lanes[0].controller->EnemyFinishAction.HandlerCount(), before + 1);
    rivals->EndGame();
    EXPECT_EQ(lanes[0].controller->EnemyFinishAction.HandlerCount(), before);
    EXPECT_EQ(lanes[1].controller->EnemyFinishAction.HandlerCount(), before);
}

// Between StartGame and EndGame an arrival is announced with the runner and its portal; after EndGame it
// is not; a rival without a finish never announces.
TEST_F(KeyDashRound, TheRivalManagerAnnouncesArrivalsOnlyWhileRunning) {
    std::vector<Managers::KeyDashEnemeyManager::Announcer::Packer> arrivals;
    std::function<void(const Managers::KeyDashEnemeyManager::Announcer::Packer&)> hear =
        [&](const auto& a) { arrivals.push_back(a); };
    // Subscribed before the boot, so that no arrival could be missed.
    rivals->AddOnTriggered(Managers::KeyDashEnemeyManager::Announcer::Handler::Of(hear));
    Boot();
    rivals->StartGame();
    lanes[1].runner->DoFinish();
    ASSERT_EQ(arrivals.size(), 1u);
    EXPECT_EQ(arrivals[0].Event, LevelManagerEvents::OnEnemyFinished);
    EXPECT_EQ(arrivals[0].Sender, lanes[1].runner);
    // The portal belongs to the runner that arrived, found by its game object, so listeners can
    // tell where it finished.
    EXPECT_EQ(arrivals[0].FinishTransform, finish->Portals.PortalOf(&lanes[1].runner->gameObject()));
    // Taken away while the round is running, so the missing announcement is due to the absent
    // finish and not to a stopped manager.
    lanes[0].controller->_keyDashEndLevelController = nullptr;
    lanes[0].runner->DoFinish();
    EXPECT_EQ(arrivals.size(), 1u);
    rivals->EndGame();
    lanes[1].runner->DoFinish();
    EXPECT_EQ(arrivals.size(), 1u);
}


// On real physics: one step pushes the wall a step ahead and the runner runs up to it and stops there, on
// the contact; the contact also drops the speed back to the lower bound.
class RunnerOnPhysics : public ::testing::Test {
protected:
    // The hero is 0.5 wide around its origin, so its front is at 0.25. The wall stands at x = 1
    // with a thickness of 0.2, which puts its near face at 0.9.
    RunnerOnPhysics() {
        auto& heroGo = driver.scene->CreateObject("Hero");
        // The finish is tested with this hero later, and its contact is to be counted as the
        // hero's.
        heroGo.layer = Controllers::KeyDashEndLevelController::HeroLayer;
        body = &heroGo.AddComponent<Engine::Rigidbody>();
        // There is no floor in this scene, so gravity would pull the hero down out of the wall's
        // reach.
        body->useGravity = false;
        body->freezeRotation = true;
        heroGo.AddComponent<Engine::BoxCollider>().size = {0.5f, 1, 0.5f};
        hero = &heroGo.AddComponent<Controllers::PlayerKeyDashModelController>();
        hero->_playerRigidbody = body;

        auto& wallGo = driver.scene->CreateObject("Wall");
        wallGo.transform().SetPosition({1, 0, 0});
        // Kinematic, so the running hero cannot push it away; it moves only through `DoMove()`.
        wallGo.AddComponent<Engine::Rigidbody>().isKinematic = true;
        wallGo.AddComponent<Engine::BoxCollider>().size = {0.2f, 2, 2};
        wall = &wallGo.AddComponent<Models::PersonRestrictionModel>();
        driver.scene->Boot();
    }

    TestSupport::FrameDriver driver;
    // Built from the driver's scene, so it has to be declared after `driver`; it is then also
    // destroyed first.
    Engine::PhysicsWorld world{*driver.scene};
    Engine::Rigidbody* body = nullptr;
    Controllers::PlayerKeyDashModelController* hero = nullptr;
    Models::PersonRestrictionModel* wall = nullptr;
};

TEST_F(RunnerOnPhysics, AStepRunsUpToTheMovedWallAndStopsAtTheContact) {
    driver.Step();
    hero->_speed = 5;  // above the bounds: the contact brings it back to the lower one
    // The wall goes first, from x = 1 to 2, which opens the gap the hero runs into.
    wall->DoMove();
    hero->DoMove();
    // The hero uses a factor of 0.8 where the plain runner above uses 0.99. A speed of 5 is over
    // the upper bound and is not raised, so the velocity is 4.
    EXPECT_NEAR(body->velocity().x, 5 * 0.8f, 1e-4f);
    // At 4 units a second this covers about 1.2 units, putting the front near 1.45, still short of
    // the wall's face at 1.9.
    driver.StepSeconds(0.3);
    EXPECT_TRUE(hero->NeedToMove());
    EXPECT_GT(hero->transform().position().x, 0.5f);
    driver.StepSeconds(1.5);
    EXPECT_FALSE(hero->NeedToMove());
    EXPECT_FLOAT_EQ(hero->_speed, 3.5f);
    // Half the hero's width is added because the position is its centre; the wall's face is at 2.0
    // less half its thickness.
    const float front = hero->transform().position().x + 0.25f;
    EXPECT_NEAR(front, 2.0f - 0.1f, 0.1f);  // at the wall's near face, not through it
    const float rest = hero->transform().position().x;
    // One more second shows that the hero has really come to rest and does not creep or bounce
    // back.
    driver.StepSeconds(1.0);
    EXPECT_NEAR(hero->transform().position().x, rest, 0.05f);
}

TEST_F(RunnerOnPhysics, TheFinishTriggerCountsTheHeroOnItsContact) {
    auto& finishGo = driver.scene->CreateObject("Finish");
    finishGo.transform().SetPosition({0.6f, 0, 0});
    auto& box = finishGo.AddComponent<Engine::BoxCollider>();
    box.isTrigger = true;
    box.size = {0.1f, 3, 10};
    auto& finish = finishGo.AddComponent<Controllers::KeyDashEndLevelController>();
    finish._boxCollider = &box;
    Controllers::PortalBucket row;
    row.SetKey(&hero->gameObject());
    row.Portal = &finishGo.transform();
    finish.Portals.Content().push_back(row);
    // Another mode's runner on the hero's layer runs through the line beside the hero: it is not this race's
    // and counts not.
    auto& strangerGo = driver.scene->CreateObject("OtherModesHero");
    strangerGo.layer = Controllers::KeyDashEndLevelController::HeroLayer;
    strangerGo.transform().SetPosition({0, 0, 3});
    strangerGo.AddComponent<Engine::BoxCollider>().size = {0.5f, 1, 0.5f};
    auto& strangerBody = strangerGo.AddComponent<Engine::Rigidbody>();
    strangerBody.useGravity = false;
    strangerBody.freezeRotation = true;
    auto& stranger = strangerGo.AddComponent<Controllers::PlayerModelController>();
    stranger._playerRigidbody = &strangerBody;
    int crossed = 0;
    Engine::Subscription sub = finish.PlayerFinishAction.Connect([&] { ++crossed; });
    driver.Step();
    stranger.DoMove();
    driver.StepSeconds(1.0);
    ASSERT_GT(strangerGo.transform().position().x, 1.0f);
    EXPECT_EQ(crossed, 0);
    EXPECT_FALSE(finish.IsFinished);
    strangerGo.SetActive(false);
    wall->DoMove();
    hero->DoMove();
    driver.StepSeconds(1.5);
    EXPECT_EQ(crossed, 1);
    EXPECT_TRUE(finish.IsFinished);
}

}  // namespace
}  // namespace KeyDashTest

namespace KeyDashTest {
namespace {

// Three models: clicks cycle 0, 1, 2, 0; the shown model's animations drive the hero.
TEST(ChangePerson, TheButtonCyclesTheModelsAndHandsTheirAnimationsToTheHero) {
    TestSupport::FrameDriver driver;
    auto& hero = driver.scene->CreateObject("Hero").AddComponent<Controllers::PlayerKeyDashModelController>();
    auto& changer = driver.scene->CreateObject("Changer").AddComponent<Controllers::ChangerPersonController>();
    changer._playerKeyDashController = &hero;
    for (int i = 0; i < 3; ++i) {
        auto& go = driver.scene->CreateObject("Model" + std::to_string(i));
        auto& model = go.AddComponent<Controllers::ChangePersonModel>();
        // Each model has its own animator, so comparing pointers is enough to tell whose
        // animations drive the hero.
        model.PersonAnimator = &go.AddComponent<Engine::Animator>();
        changer._changePersonModels.push_back(&model);
    }
    auto& button = driver.scene->CreateObject("Button").AddComponent<Engine::Button>();
    auto& manager = driver.scene->CreateObject("Manager").AddComponent<Controllers::ChangePersonManager>();
    // The button reaches the models through the manager, which passes a click on to the
    // controllers in its list. All of this is wired before the boot.
    manager._changePersonButton = &button;
    manager._changerPersonControllers = {&changer};
    driver.scene->Boot();
    // Model 0 is already handed to the hero at the boot, before any click.
    EXPECT_EQ(hero._playerAnimator, changer._changePersonModels[0]->PersonAnimator);
    std::vector<int> seen;
    // As many clicks as there are models, so the last one wraps from index 2 to 0.
    for (int click = 0; click < 3; ++click) {
        button.Click();
        seen.push_back(changer.CurrentModelIndex());
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(hero._playerAnimator, changer._changePersonModels[0]->PersonAnimator);
    EXPECT_TRUE(changer._changePersonModels[0]->gameObject().activeSelf());
    // Model 2 was shown before the last click, so this proves that the previous model is hidden on
    // a change, also across the wrap.
    EXPECT_FALSE(changer._changePersonModels[2]->gameObject().activeSelf());
}

}  // namespace
}  // namespace KeyDashTest
