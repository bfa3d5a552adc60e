// Tweens: when they run, in which order, how they end, how they die, and what their callbacks may do.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/GameObject.h"
#include "Engine/Log.h"
#include "Engine/Scene.h"
#include "Engine/Transform.h"
#include "Engine/Tween/TweenRunner.h"
#include "FrameDriver.h"

namespace {

using Engine::Easing;
using Engine::Tween;
using Engine::TweenOptions;
using Engine::Vector3;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Shared setup for the tween tests. A test creates tweens on the runner, steps whole frames
// through the driver, and then compares the marks left by callbacks, so one list shows both the
// order and the frame of what happened.
class TweenTest : public ::testing::Test {
protected:
    // Eight steps make one second, so a tween of 0.25 s ends on frame 2 and one of 1 s on frame 8.
    // The "@n" numbers in the expectations come from this.
    static constexpr float kStep = 0.125f;  // exact in binary: frame counts land on whole seconds

    void Step(int frames = 1) { driver.Step(frames, kStep); }
    // Logs `what` with the frame it happened in.
    std::function<void()> Mark(std::string what) {
        // The frame count is read when the callback runs, not when Mark is called. The label is
        // copied into the lambda, so a temporary string may be passed.
        return [this, what] { marks.push_back(what + "@" + std::to_string(scene.time().FrameCount())); };
    }
    // Options left unnamed here keep their defaults, so such a tween has no delay. Linear easing
    // makes a value at a given frame plain arithmetic: half the time is half the way.
    TweenOptions Linear(std::function<void()> onComplete = {}) {
        return {.easing = Easing::Linear, .onComplete = std::move(onComplete)};
    }
    Engine::Transform& NewTransform(const std::string& name) { return scene.CreateObject(name).transform(); }

    // The order of these members matters: scene, tweens and box are each initialised from members
    // above them, and the driver must exist first because it holds the scene.
    TestSupport::FrameDriver driver;
    Engine::Scene& scene = *driver.scene;
    Engine::TweenRunner& tweens = scene.tweens();
    Engine::Transform& box = NewTransform("Box");
    std::vector<std::string> marks;
};

// --- Timing ------------------------------------------------------------------------------------------------

TEST_F(TweenTest, NeverRunsInsideTheCreatingCallAndStartsAtTheNextUpdate) {
    // One frame passes first, so the frame count is 1 when the tweens are created. A mark of "@1"
    // would then mean that a callback ran inside the creating call, and "@2" that it waited for
    // the next update.
    Step();
    Tween instant = tweens.MoveTo(box, {1, 0, 0}, 0, Linear(Mark("instant")));
    tweens.NewSequence().ThenCall(Mark("call"));
    EXPECT_THAT(marks, IsEmpty());
    EXPECT_EQ(box.position(), Vector3{});
    EXPECT_TRUE(instant.IsActive());

    Step();
    EXPECT_THAT(marks, ElementsAre("instant@2", "call@2"));
    EXPECT_EQ(box.position(), (Vector3{1, 0, 0}));
    EXPECT_TRUE(instant.IsComplete());
}

TEST_F(TweenTest, RunsInTheTweensPhaseOfTheFrame) {
    // Starts as a different phase, so the test also fails if the callback does not run at all.
    Engine::FramePhase seen = Engine::FramePhase::FrameCounter;
    tweens.NewSequence().Wait(0).ThenCall([&] { seen = scene.CurrentPhase(); });
    Step();
    EXPECT_EQ(seen, Engine::FramePhase::Tweens);
}

TEST_F(TweenTest, ReachesTheExactEndValueAtTheDurationWithSixtiethSteps) {
    // Sixty float steps of 1/60 do not add up to exactly one second; the tween still ends on frame 60.
    tweens.MoveTo(box, {0.3f, -7.1f, 2.9f}, 1.0f, Linear(Mark("done")));
    // This uses the driver's default step instead of kStep. The end position is compared exactly,
    // so coming close through summed float steps is not enough.
    driver.Step(59);
    EXPECT_THAT(marks, IsEmpty());
    EXPECT_NE(box.position(), (Vector3{0.3f, -7.1f, 2.9f}));
    driver.Step(1);
    EXPECT_THAT(marks, ElementsAre("done@60"));
    EXPECT_EQ(box.position(), (Vector3{0.3f, -7.1f, 2.9f}));
}

TEST_F(TweenTest, DelayWaitsAndTheStartIsReadWhenTheDelayEnds) {
    // The delay takes frames 1 to 4 and the move frames 5 to 8. Starting from x = 2, frame 6 is
    // halfway to 4, so x is 3. A start read at creation would give 2 there.
    tweens.MoveTo(box, {4, 0, 0}, 0.5f, {.delay = 0.5f, .easing = Easing::Linear, .onComplete = Mark("moved")});
    Step(2);
    box.SetPosition({2, 0, 0});  // moved by something else during the delay
    Step(2);                     // the delay is over: the tween begins from x = 2
    EXPECT_EQ(box.position().x, 2.0f);
    Step(2);
    EXPECT_FLOAT_EQ(box.position().x, 3.0f);
    Step(2);
    EXPECT_THAT(marks, ElementsAre("moved@8"));
    EXPECT_EQ(box.position().x, 4.0f);
}

TEST_F(TweenTest, TheDefaultEasingIsASettingOfTheRunner) {
    Engine::Transform& other = NewTransform("Other");
    // Created before the default changes, so it keeps OutQuad: the easing is settled when the
    // tween is made, not when it runs. After four frames both tweens are at half their time and
    // differ by easing alone.
    tweens.MoveTo(box, {1, 0, 0}, 1.0f);
    tweens.SetDefaultEasing(Easing::Linear);
    tweens.MoveTo(other, {1, 0, 0}, 1.0f);
    Step(4);
    EXPECT_FLOAT_EQ(box.position().x, Engine::Ease(Easing::OutQuad, 0.5f));
    EXPECT_FLOAT_EQ(other.position().x, 0.5f);
}

TEST_F(TweenTest, TimeScaleZeroFreezesScaledTweensButNotUnscaledOnes) {
    Engine::Transform& overlay = NewTransform("Overlay");
    tweens.MoveTo(box, {1, 0, 0}, 1.0f, Linear());
    tweens.MoveTo(overlay, {1, 0, 0}, 1.0f, {.easing = Easing::Linear, .unscaledTime = true});
    // Both tweens reach 0.25 here. Four frames at scale 0 then move just the overlay, to 0.75. One
    // frame at scale 2 counts as 0.25 s for the box and takes it to 0.5.
    Step(2);
    scene.time().SetTimeScale(0);
    Step(4);
    EXPECT_FLOAT_EQ(box.position().x, 0.25f);
    EXPECT_FLOAT_EQ(overlay.position().x, 0.75f);
    scene.time().SetTimeScale(2);
    Step(1);
    EXPECT_FLOAT_EQ(box.position().x, 0.5f);
}

TEST_F(TweenTest, SpeedTimingTakesTheDistanceOverTheSpeed) {
    box.SetPosition({1, 0, 0});
    // With durationIsSpeed the third argument is units per second: a distance of 2 at speed 4
    // takes 0.5 s, which is frame 4.
    tweens.MoveTo(box, {3, 0, 0}, 4.0f, {.easing = Easing::Linear, .durationIsSpeed = true, .onComplete = Mark("move")});
    Engine::Transform& arrow = NewTransform("Arrow");
    arrow.SetEulerAngles({0, 0, 90});
    // Here the speed is in degrees per second: from 90 to 45 is 45 degrees, at 90 per second 0.5
    // s. It ends in the same frame as the move and is marked after it, having been created later.
    tweens.RotateTo(arrow, {0, 0, 45}, 90.0f, Engine::TurnPath::AsWritten,
                    {.easing = Easing::Linear, .durationIsSpeed = true, .onComplete = Mark("turn")});
    // A speed of 0 would never arrive: the tween ends at once instead.
    tweens.MoveTo(NewTransform("Stuck"), {5, 0, 0}, 0.0f, {.durationIsSpeed = true, .onComplete = Mark("stuck")});
    Step(8);
    EXPECT_THAT(marks, ElementsAre("stuck@1", "move@4", "turn@4"));
    EXPECT_EQ(box.position().x, 3.0f);
    EXPECT_NEAR(arrow.eulerAngles().z, 45.0f, 1e-3f);
}

// --- Sequences ---------------------------------------------------------------------------------------------

TEST_F(TweenTest, SequencePlacesThenWithWaitAndCallsInTimelineOrder) {
    Engine::Transform& b = NewTransform("B");
    Engine::Transform& c = NewTransform("C");
    Engine::TweenSequence s = tweens.NewSequence({.onComplete = Mark("sequence")});
    // Then appends at the end of the timeline, With starts beside the tween before it. So a runs
    // from 0 to 0.5 s, b from 0 to 0.25 s, the wait lasts until 0.75 s, the call sits there, and c
    // runs from 0.75 to 1 s. The sequence completes after its last child in the same frame.
    s.ThenCall(Mark("first"))
        .Then(tweens.MoveTo(box, {1, 0, 0}, 0.5f, Linear(Mark("a"))))
        .With(tweens.MoveTo(b, {0, 1, 0}, 0.25f, Linear(Mark("b"))))
        .Wait(0.25f)
        .ThenCall(Mark("call"))
        .Then(tweens.ScaleTo(c, {2, 2, 2}, 0.25f, Linear(Mark("c"))));
    // Frame 5 is 0.625 s into the sequence, so the slot of c has not opened yet. Frame 6 opens it
    // at scale 3, and frame 7 is halfway from 3 to 2, which gives 2.5.
    Step(5);
    c.SetLocalScale({3, 3, 3});  // before its slot at 0.75 s: the scale starts from here
    Step(1);
    EXPECT_EQ(c.localScale(), (Vector3{3, 3, 3}));
    Step(1);
    EXPECT_FLOAT_EQ(c.localScale().x, 2.5f);
    Step(3);
    EXPECT_THAT(marks, ElementsAre("first@1", "b@2", "a@4", "call@6", "c@8", "sequence@8"));
    EXPECT_FALSE(s.IsActive());
    EXPECT_TRUE(s.IsComplete());
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, ACallbackAtTheStartOfASequenceWithADelayWaitsForTheDelay) {
    // Position 0 of the timeline lies after the delay of 0.25 s, hence frame 2. The third step
    // shows that the callback does not repeat.
    tweens.NewSequence({.delay = 0.25f}).ThenCall(Mark("call"));
    Step(3);
    EXPECT_THAT(marks, ElementsAre("call@2"));
}

TEST_F(TweenTest, ASequenceTakesOnlyFreshTweensAndNothingOnceItRuns) {
    Engine::LogCapture capture;
    Tween running = tweens.MoveTo(box, {1, 0, 0}, 1.0f, Linear());
    Engine::TweenSequence s = tweens.NewSequence();
    // The wait keeps the sequence alive past the first step, so it is refused below for having
    // started and not for having ended.
    s.Wait(1);
    Step();
    s.Then(tweens.MoveTo(NewTransform("Late"), {1, 0, 0}, 1.0f));
    Engine::TweenSequence t = tweens.NewSequence();
    // Refused for the other reason: the sequence is fresh, but this tween has already run for a
    // frame. Each of the two refusals writes one log line.
    t.Then(running);
    EXPECT_EQ(capture.Lines().size(), 2u);
    Step(7);
    EXPECT_EQ(box.position().x, 1.0f);  // the refused tween ran by itself
}

// --- Killing -----------------------------------------------------------------------------------------------

TEST_F(TweenTest, KillWithoutCompleteStopsWhereItIs) {
    // After four of eight frames the box is halfway. A plain kill leaves it there, skips the
    // completion, and the handle then reads as neither active nor complete.
    Tween t = tweens.MoveTo(box, {1, 0, 0}, 1.0f, Linear(Mark("done")));
    Step(4);
    t.Kill();
    Step(8);
    EXPECT_FLOAT_EQ(box.position().x, 0.5f);
    EXPECT_THAT(marks, IsEmpty());
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(t.IsComplete());
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndAndCallsTheCompletionOnce) {
    Tween t = tweens.MoveTo(box, {1, 0, 0}, 1.0f, Linear(Mark("done")));
    // The delay of 5 s is far longer than the frames stepped here, so this tween can reach its end
    // value only through the kill.
    Tween waiting = tweens.ScaleTo(box, {2, 2, 2}, 1.0f, {.delay = 5, .onComplete = Mark("scaled")});
    Step(2);
    // The completion runs inside Kill, not in the next update: its mark carries frame 2, the last
    // frame stepped. The second Kill on the same handle finds it ended and adds no mark.
    t.Kill(true);
    waiting.Kill(true);  // not begun yet: still ends on its end value
    t.Kill(true);
    Step(8);
    EXPECT_EQ(box.position(), (Vector3{1, 0, 0}));
    EXPECT_EQ(box.localScale(), (Vector3{2, 2, 2}));
    EXPECT_THAT(marks, ElementsAre("done@2", "scaled@2"));
    EXPECT_TRUE(t.IsComplete());
}

TEST_F(TweenTest, KillingATargetReachesItsTweensEverywhereAndNoOthers) {
    Engine::Transform& other = NewTransform("Other");
    tweens.MoveTo(box, {1, 0, 0}, 1.0f, Linear(Mark("move")));
    tweens.ScaleTo(box, {2, 2, 2}, 1.0f, Linear(Mark("scale")));
    tweens.MoveTo(other, {1, 0, 0}, 1.0f, Linear(Mark("other")));
    Engine::TweenSequence s = tweens.NewSequence({.onComplete = Mark("sequence")});
    // The first child targets the box and the second does not, so killing the box's tweens has to
    // reach into the sequence and take one child out of it.
    s.Then(tweens.RotateTo(box, {0, 0, 90}, 0.5f, Engine::TurnPath::Shortest, Linear(Mark("turn"))))
        .Then(tweens.MoveTo(other, {0, 0, 0}, 0.5f, Linear(Mark("back"))));
    Step(2);

    // Three are counted: the move, the scale and the turn inside the sequence. The return value is
    // the number killed, so the repeated call below gives 0.
    EXPECT_EQ(tweens.Kill(box, true), 3);
    EXPECT_THAT(marks, ElementsAre("move@2", "scale@2", "turn@2"));
    EXPECT_EQ(box.position(), (Vector3{1, 0, 0}));
    EXPECT_NEAR(box.eulerAngles().z, 90.0f, 1e-3f);
    EXPECT_EQ(tweens.Kill(box, true), 0);

    // The removed turn still takes up its 0.5 s, so "back" runs from 0.5 to 1 s and ends on frame
    // 8. Were the gap closed, it would end sooner.
    Step(8);  // the sequence runs on around the gap
    EXPECT_THAT(marks, ElementsAre("move@2", "scale@2", "turn@2", "other@8", "back@8", "sequence@8"));
}

TEST_F(TweenTest, KillingASequenceWithCompleteRunsWhatIsLeftInOrder) {
    Engine::TweenSequence s = tweens.NewSequence({.onComplete = Mark("sequence")});
    s.Then(tweens.MoveTo(box, {1, 0, 0}, 0.25f, Linear(Mark("a"))))
        .ThenCall(Mark("call"))
        .Then(tweens.MoveTo(box, {2, 0, 0}, 0.25f, Linear(Mark("b"))));
    Engine::TweenSequence quiet = tweens.NewSequence({.onComplete = Mark("quiet")});
    quiet.Wait(1).ThenCall(Mark("never"));
    // One frame puts the first move halfway. Kill(true) then finishes it, makes the call, jumps
    // through the second move and completes the sequence, all within frame 1.
    Step();
    s.Kill(true);
    // A plain kill drops the pending callback and the completion as well. The ten steps that
    // follow go past the wait of 1 s to prove it.
    quiet.Kill();
    Step(10);
    EXPECT_THAT(marks, ElementsAre("a@1", "call@1", "b@1", "sequence@1"));
    EXPECT_EQ(box.position().x, 2.0f);
}

// --- Lifetime ----------------------------------------------------------------------------------------------

// Reads the box in the Tweens phase right after the runner moved things (it is added after the runner).
struct Watcher : Engine::IFrameSystem {
    const Engine::Transform* watched = nullptr;
    std::vector<float> xs;
    // A null target turns sampling off, which lets the test stop reading the box before its memory
    // goes.
    void RunPhase(Engine::FramePhase phase, Engine::Scene&) override {
        if (phase == Engine::FramePhase::Tweens && watched) xs.push_back(watched->position().x);
    }
};

// Destroys its own object from Update once armed, which puts the destruction inside a frame, ahead
// of the Tweens phase, at a moment the test picks.
struct Destroyer : Engine::Component {
    bool armed = false;
    void Update() override {
        if (armed) scene().Destroy(gameObject());
    }
};

TEST_F(TweenTest, ATweenDiesWithItsTargetAndNeverTouchesItAgain) {
    Destroyer& destroyer = box.gameObject().AddComponent<Destroyer>();
    Engine::Transform& other = NewTransform("Other");
    Tween move = tweens.MoveTo(box, {1, 0, 0}, 1.0f, Linear(Mark("move")));
    // This tween is bound to a component and not to a transform, so it covers the other kind of
    // target dying with the object.
    tweens.Value(destroyer, 0, 1, 1.0f, [&](float v) { marks.push_back("value " + std::to_string(v)); });
    Engine::TweenSequence s = tweens.NewSequence({.onComplete = Mark("sequence")});
    // The scale ends on frame 2, before the box is destroyed on frame 3. The move of the other
    // object ends on frame 4 as planned, so losing one target does not stop the sequence.
    s.Then(tweens.ScaleTo(box, {2, 2, 2}, 0.25f)).Then(tweens.MoveTo(other, {1, 0, 0}, 0.25f));
    Watcher watcher;
    watcher.watched = &box;
    scene.AddSystem(watcher);
    Step(2);
    // Drops the value lines of the first two frames, so a single value callback after the
    // destruction would show up in the final list.
    marks.clear();

    destroyer.armed = true;  // destroyed in the per-frame step; still in memory during the Tweens phase
    Step();
    watcher.watched = nullptr;
    Step(8);  // its memory is freed now: under the sanitizer any touch would show
    scene.RemoveSystem(watcher);

    // Samples were taken in frames 1, 2 and 3. The third must equal the second, since the box was
    // destroyed before the runner's turn in frame 3. The size is asserted first because the next
    // line indexes the vector.
    ASSERT_EQ(watcher.xs.size(), 3u);
    EXPECT_EQ(watcher.xs[2], watcher.xs[1]);
    EXPECT_THAT(marks, ElementsAre("sequence@4"));
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(move.IsComplete());
    EXPECT_EQ(other.position().x, 1.0f);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

// Does without the fixture because the driver, and the runner with it, must be destroyed in the
// inner block while the handles live on outside it.
TEST(TweenLifetime, HandlesOutliveTheirRunner) {
    Tween kept;
    Engine::TweenSequence sequence;
    {
        TestSupport::FrameDriver driver;
        Engine::Transform& t = driver.scene->CreateObject("T").transform();
        kept = driver.scene->tweens().MoveTo(t, {1, 0, 0}, 1.0f);
        sequence = driver.scene->tweens().NewSequence();
        driver.Step();
        EXPECT_TRUE(kept.IsActive());
    }
    EXPECT_FALSE(kept.IsActive());
    EXPECT_FALSE(kept.IsComplete());
    // Calls on a handle whose runner is gone must do nothing, and the same holds for a
    // default-made handle that was not given a tween.
    kept.Kill(true);
    sequence.Wait(1).ThenCall([] { FAIL() << "a dead runner's sequence took a callback"; });
    Tween none;
    none.Kill();
    EXPECT_FALSE(none.IsActive());
}

// --- Callbacks ---------------------------------------------------------------------------------------------

TEST_F(TweenTest, ACompletionMayKillTweensLaterInTheSameUpdate) {
    Engine::Transform& other = NewTransform("Other");
    // Declared before the first tween because that tween's callback captures it by reference. It
    // is filled in below, before any frame runs.
    Tween later;
    tweens.MoveTo(box, {1, 0, 0}, 0.25f, Linear([&] {
        marks.push_back("first");
        later.Kill();
    }));
    later = tweens.MoveTo(other, {1, 0, 0}, 0.25f, Linear(Mark("later")));
    // Both tweens are due on frame 2. The first was created earlier, so its completion kills the
    // second before that one is updated, and the other object stays short of 1.
    Step(4);
    EXPECT_THAT(marks, ElementsAre("first"));
    EXPECT_LT(other.position().x, 1.0f);
}

TEST_F(TweenTest, ACompletionMayStartTheNextTweenOfItsTargetWhichBeginsNextFrame) {
    // This completes on frame 2. The tweens it creates wait for frame 3, so the box still stands
    // at 1 after two steps, is halfway back at 0.5 after three, and arrives on frame 4.
    tweens.MoveTo(box, {1, 0, 0}, 0.25f, Linear([&] {
        Mark("there")();
        tweens.MoveTo(box, {0, 0, 0}, 0.25f, Linear(Mark("back")));
        tweens.NewSequence().ThenCall(Mark("zero"));
    }));
    Step(2);
    EXPECT_EQ(box.position().x, 1.0f);
    Step(1);
    EXPECT_FLOAT_EQ(box.position().x, 0.5f);
    Step(1);
    EXPECT_THAT(marks, ElementsAre("there@2", "zero@3", "back@4"));
}

TEST_F(TweenTest, ACompletionMayKillItsOwnTargetWithCompleteAndItsSequence) {
    Engine::Transform& other = NewTransform("Other");
    // The kill comes from the completion of one of the tweens it covers. That tween must not be
    // completed a second time, while the scale, which has most of its 10 s left, is finished on
    // the spot.
    tweens.MoveTo(box, {1, 0, 0}, 0.125f, Linear([&] { tweens.Kill(box, true); }));
    tweens.ScaleTo(box, {2, 2, 2}, 10.0f, Linear(Mark("scale")));
    Engine::TweenSequence s = tweens.NewSequence({.onComplete = Mark("sequence")});
    // The sequence is killed by its own callback at position 0. Neither the move after it nor the
    // sequence's completion may follow, so the other object stays at the origin.
    s.ThenCall([&] { s.Kill(); }).Then(tweens.MoveTo(other, {1, 0, 0}, 0.25f, Linear(Mark("never"))));
    Step(4);
    EXPECT_THAT(marks, ElementsAre("scale@1"));
    EXPECT_EQ(box.localScale(), (Vector3{2, 2, 2}));
    EXPECT_EQ(other.position(), Vector3{});
}

TEST_F(TweenTest, AThrowingCallbackIsLoggedAndTheUpdateGoesOn) {
    Engine::LogCapture capture;
    // The exception must not leave Step. The second sequence is due in the same frame, after the
    // throwing one, so its mark shows that the update carried on.
    tweens.NewSequence().ThenCall([] { throw std::runtime_error("boom"); });
    tweens.NewSequence().ThenCall(Mark("after"));
    Step();
    EXPECT_TRUE(capture.Contains("boom", Engine::LogLevel::Error));
    EXPECT_THAT(marks, ElementsAre("after@1"));
}

}  // namespace
