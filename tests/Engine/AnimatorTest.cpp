// The animation model: triggers, bools and exit times move a controller between its states; hashes and the
// call log are what game code and tests rely on.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Engine/Animation/Animator.h"
#include "Engine/GameObject.h"
#include "FrameDriver.h"

namespace {

using Engine::Animator;
using Engine::AnimatorController;
using Cond = Engine::AnimatorTransition::Condition;
using ::testing::ElementsAre;

// A runner's controller: idle <-> run by a bool, a punch from anywhere by trigger that returns to the run
// after its half second, a fall that stays.
void MakeRunnerController(AnimatorController& c) {
    c.name = "Runner";
    c.states = {{"Idle", 1.0f, true, "idle"},
                {"Move Blend Tree", 0.5f, true, "run"},
                {"Punch", 0.5f, false, "punch"},
                {"FallFlat", 1.0f, false, "fall"}};
    // A row gives source, target, condition and parameter. An empty source matches whatever state
    // is current; the exit-time row has no parameter because it waits for the state's own length,
    // 0.5 s for Punch. No row names FallFlat as its source, so nothing but a trigger or Play leads
    // out of it.
    c.transitions = {{"Idle", "Move Blend Tree", Cond::BoolTrue, "IsMoving"},
                     {"Move Blend Tree", "Idle", Cond::BoolFalse, "IsMoving"},
                     {"", "Punch", Cond::Trigger, "Punch"},
                     {"Punch", "Move Blend Tree", Cond::ExitTime, ""},
                     {"", "FallFlat", Cond::Trigger, "FallFlat"}};
}

struct AnimatorFixture : ::testing::Test {
    AnimatorFixture() {
        MakeRunnerController(controller);
        auto& go = driver.scene->CreateObject("Runner");
        animator = &go.AddComponent<Animator>();
        // Set before Boot, so the entry state is there from the start: the first test reads Idle
        // without a single Step. The animator keeps a plain pointer and the fixture owns the
        // controller.
        animator->controller = &controller;
        driver.scene->Boot();
    }
    TestSupport::FrameDriver driver;
    AnimatorController controller;
    Animator* animator = nullptr;
};

TEST_F(AnimatorFixture, StartsInTheEntryStateAndFollowsBools) {
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    animator->SetBool("IsMoving", true);
    driver.Step();
    EXPECT_TRUE(animator->IsInState("Move Blend Tree"));
    animator->SetBool("IsMoving", false);
    driver.Step();
    EXPECT_TRUE(animator->IsInState("Idle"));
}

TEST_F(AnimatorFixture, TriggerIsConsumedAndExitTimeReturns) {
    // IsMoving stays true through the whole test. If it were false, the return from the punch
    // would meet the BoolFalse row and go on towards Idle.
    animator->SetBool("IsMoving", true);
    driver.Step();
    animator->SetTrigger("Punch");
    driver.Step();
    EXPECT_TRUE(animator->IsInState("Punch"));
    EXPECT_FALSE(animator->IsTriggerSet("Punch"));
    driver.StepSeconds(0.5);  // the punch has played once
    EXPECT_TRUE(animator->IsInState("Move Blend Tree"));
}

TEST_F(AnimatorFixture, HashFormsReachTheSameStatesAndTriggers) {
    EXPECT_EQ(Animator::StringToHash("Punch"), Animator::StringToHash("Punch"));
    EXPECT_NE(Animator::StringToHash("Punch"), Animator::StringToHash("Jump"));
    animator->SetTrigger(Animator::StringToHash("FallFlat"));
    // A zero-length update evaluates the transitions without moving time, so the trigger acts and
    // no exit time can. Play below needs no update at all, as it switches the state at once.
    animator->Update(0.0f);
    EXPECT_TRUE(animator->IsInState("FallFlat"));
    animator->Play(Animator::StringToHash("Idle"));
    EXPECT_TRUE(animator->IsInState("Idle"));
}

TEST_F(AnimatorFixture, UnknownStatesAndTriggersAreRecordedOnly) {
    animator->ClearCalls();
    animator->Play("Flying");
    // No trigger of the controller has this hash, so there is no name to log and the entry falls
    // back to "#" and the number.
    animator->SetTrigger(Animator::StringToHash("Catch"));
    animator->Update(0.0f);
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_THAT(animator->calls(),
                ElementsAre("Play:Flying", "SetTrigger:#" + std::to_string(Animator::StringToHash("Catch"))));
}

// A runner's animator hears a new MoveBlend most frames for a whole run: its log keeps the newest few calls,
// so a long run does not grow with it.
TEST_F(AnimatorFixture, CallLogKeepsOnlyTheNewestCalls) {
    animator->ClearCalls();
    for (int i = 0; i < 1000; ++i) animator->SetFloat("MoveBlend", static_cast<float>(i));
    EXPECT_LE(animator->calls().size(), 32u);
    EXPECT_GE(animator->calls().size(), 16u);
    EXPECT_EQ(animator->calls().back(), "SetFloat:MoveBlend=999");
}

TEST_F(AnimatorFixture, CallLogSkipsUnchangedValues) {
    animator->ClearCalls();
    // Three equal writes leave one entry, which is what lets tests compare the log exactly even
    // when game code sets a value in every frame.
    for (int i = 0; i < 3; ++i) animator->SetFloat("MoveBlend", 2.5f);
    animator->SetBool("IsMoving", false);  // already false by default: still the first write
    animator->SetBool("IsMoving", false);
    EXPECT_THAT(animator->calls(), ElementsAre("SetFloat:MoveBlend=2.5", "SetBool:IsMoving=0"));
    EXPECT_FLOAT_EQ(animator->GetFloat("MoveBlend"), 2.5f);
    EXPECT_FLOAT_EQ(animator->GetFloat("Unknown"), 0.0f);
}

TEST_F(AnimatorFixture, ReplacingTheControllerRestartsAtItsEntryAndKeepsParameters) {
    animator->SetBool("IsMoving", true);
    // This controller is a local and dies before the fixture's scene does. SetController(nullptr)
    // further down also makes the animator let go of it in time.
    AnimatorController flyer;
    flyer.name = "Flyer";
    flyer.states = {{"Flying", 1.0f, true, "fly"}};
    animator->SetController(&flyer);
    EXPECT_TRUE(animator->IsInState("Flying"));
    EXPECT_TRUE(animator->GetBool("IsMoving"));
    animator->SetController(nullptr);
    EXPECT_EQ(animator->CurrentStateName(), "");
    animator->SetTrigger("Punch");  // no controller: recorded, harmless
    driver.Step();
}

TEST_F(AnimatorFixture, TimeScaleZeroHoldsTheState) {
    animator->SetTrigger("Punch");
    driver.Step();
    // The scale drops to zero after the step that enters Punch. Two seconds would be four times
    // the punch's length, yet none of it counts towards the exit time.
    driver.scene->time().SetTimeScale(0.0f);
    driver.StepSeconds(2.0);
    EXPECT_TRUE(animator->IsInState("Punch"));
}

}  // namespace
