// Animation events: named moments of a state's motion, raised as the state's time passes them.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Animation/Animator.h"
#include "Engine/GameObject.h"
#include "FrameDriver.h"

namespace {

using Cond = Engine::AnimatorTransition::Condition;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A walk that steps twice a second (looping) and a one-off attack whose blow lands half way, then back to
// the walk.
class AnimatorEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        controller.states = {{"Walk", 1.0f, true, "run"}, {"Attack", 1.0f, false, "punch"}};
        controller.transitions = {{"", "Attack", Cond::Trigger, "Attack"}, {"Attack", "Walk", Cond::ExitTime, ""}};
        controller.events = {{"Walk", 0.0f, "Step"}, {"Walk", 0.5f, "Step"}, {"Attack", 0.5f, "Hit"}};
        animator = &driver.scene->CreateObject("creature").AddComponent<Engine::Animator>();
        animator->controller = &controller;
        subscription = animator->Events().Connect([this](const std::string& f) { fired.push_back(f); });
        driver.scene->Boot();
    }

    TestSupport::FrameDriver driver;
    Engine::AnimatorController controller;
    Engine::Animator* animator = nullptr;
    Engine::Subscription subscription;
    std::vector<std::string> fired;
};

TEST_F(AnimatorEventsTest, ALoopingStateFiresItsEventsOncePerPlayAndAZeroStepFiresNothing) {
    animator->Update(0.0f);
    EXPECT_THAT(fired, IsEmpty());
    animator->Update(0.25f);  // passes 0
    animator->Update(0.25f);  // reaches 0.5: not yet (the end is open)
    EXPECT_THAT(fired, ElementsAre("Step"));
    animator->Update(0.5f);   // passes 0.5
    animator->Update(0.1f);   // passes 1.0, the next play's 0
    EXPECT_THAT(fired, ElementsAre("Step", "Step", "Step"));
}

TEST_F(AnimatorEventsTest, ALongUpdateOverSeveralPlaysFiresEachPassing) {
    animator->Update(2.0f);  // 0, 0.5, 1, 1.5
    EXPECT_EQ(fired.size(), 4u);
}

TEST_F(AnimatorEventsTest, AOneOffStateFiresOnceAndEventsOfOtherStatesStayQuiet) {
    animator->Update(0.1f);
    fired.clear();
    animator->SetTrigger("Attack");
    animator->Update(0.0f);  // enters the attack
    ASSERT_TRUE(animator->IsInState("Attack"));
    animator->Update(0.4f);
    EXPECT_THAT(fired, IsEmpty());
    animator->Update(0.2f);
    EXPECT_THAT(fired, ElementsAre("Hit"));
    animator->Update(0.3f);  // past its end: no second blow; back to the walk by exit time
    EXPECT_THAT(fired, ElementsAre("Hit"));
}

TEST_F(AnimatorEventsTest, EventsFollowTheAnimatorSpeedAndTheComponentsScaledTime) {
    animator->speed = 2;
    driver.Step(16);  // about 0.27 s of frames at double speed: past 0 and 0.5 of the walk
    EXPECT_THAT(fired, ElementsAre("Step", "Step"));
    driver.scene->time().SetTimeScale(0);
    driver.Step(60);
    EXPECT_EQ(fired.size(), 2u);
}

}  // namespace
