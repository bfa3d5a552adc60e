// Timed routines: every wait, nesting, stopping, and the owner's object going inactive or away.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "Engine/GameObject.h"
#include "Engine/Log.h"
#include "Engine/Scene.h"
#include "FrameDriver.h"

namespace {

using Engine::FramePhase;
using Engine::Routine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Drives coroutines through a scene in quarter-second frames and checks in which frame and phase
// they resume and when their frames are destroyed. A routine is started through a component, runs
// at once to its first wait and leaves a handle; the scene's scheduler resumes it as frames are
// stepped. Tests follow it through marks of the form "text@frame", tick counters and a guard whose
// destructor reports the end of a coroutine frame. Frame 1 is over when a test body begins, so a
// wait for the next frame ends in frame 2.
struct Owner : Engine::Component {
    Engine::RoutineHandle handle;
};

// Sets a flag (when given one) as the coroutine frame that holds it is destroyed.
struct FrameGuard {
    // Not owned. The flag must outlive the coroutine that holds the guard.
    bool* destroyed;
    ~FrameGuard() {
        // Null has to be accepted: a routine still suspended when a test ends is destroyed with
        // the scene, after the test's locals are gone.
        if (destroyed != nullptr) *destroyed = true;
    }
};

// Counts every frame it resumes in, for ever; `gone` tells when its frame was destroyed.
Routine Ticker(int& ticks, bool* gone = nullptr) {
    FrameGuard g{gone};
    // There is no way out of this loop; the routine ends by its frame being destroyed.
    for (;;) {
        // The wait comes before the count, so starting a ticker adds nothing and `ticks` equals
        // the number of frames it was resumed in.
        co_await Engine::NextFrame();
        ++ticks;
    }
}

class RoutineTest : public ::testing::Test {
protected:
    static constexpr float kStep = 0.25f;  // exact in binary, so second counts land on whole frames

    RoutineTest() { driver.Step(1, kStep); }  // frame 1 is over; routines start between frames 1 and 2

    // The frame number is part of the mark, so comparing the list checks order and timing
    // together.
    void Mark(const std::string& what) { marks.push_back(what + "@" + std::to_string(scene.time().FrameCount())); }
    void Step(int frames = 1) { driver.Step(frames, kStep); }

    // Declared before the driver and so destroyed after it: routines write here for as long as the
    // scene exists.
    std::vector<std::string> marks;
    TestSupport::FrameDriver driver;
    Engine::Scene& scene = *driver.scene;
    // Member initialisers run before the constructor body, so the owner is already there during
    // frame 1.
    Owner& owner = scene.CreateObject("Owner").AddComponent<Owner>();
};

// --- Waits -----------------------------------------------------------------------------------------------

enum class Wait { NextFrame, Seconds, RealSeconds, EndOfFrame, Until };

// One row of the table: a wait, the time scale it runs under, and the frame and phase it must
// resume in.
struct WaitCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores and
    // must be unique.
    const char* name;
    Wait wait;
    float timeScale;
    // A value of FrameCount, not a number of steps: 2 is the first frame after the start.
    int resumeFrame;
    FramePhase resumePhase;
};

class Waits : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {
protected:
    // Suspends once in the chosen way, then records where it woke up. The argument is taken by
    // value, so it lives in the coroutine frame across the wait.
    Routine WaitOnce(Wait wait) {
        switch (wait) {
            case Wait::NextFrame: co_await Engine::NextFrame(); break;
            // At full speed two frames of 0.25 s are enough, giving frame 3. At half speed a frame
            // adds 0.125 s, so four are needed: frames 2, 3, 4 and 5.
            case Wait::Seconds: co_await Engine::Seconds(0.5); break;
            // Real time gains 0.25 s a frame whatever the scale, so this ends in frame 3 even when
            // the scale is 0.
            case Wait::RealSeconds: co_await Engine::RealSeconds(0.5); break;
            case Wait::EndOfFrame: co_await Engine::EndOfFrame(); break;
            case Wait::Until: co_await Engine::Until([this] { return scene.time().FrameCount() >= 4; }); break;
        }
        resumedFrame = scene.time().FrameCount();
        resumedPhase = scene.CurrentPhase();
    }
    // Negative means not resumed yet; the stepping loop relies on it.
    int resumedFrame = -1;
    // A phase that no case expects, so a routine that did not resume cannot match by chance.
    FramePhase resumedPhase = FramePhase::Destruction;
};

TEST_P(Waits, ResumeInTheirFrameAndPhase) {
    const WaitCase& c = GetParam();
    // Set before the start, so the whole wait passes at this scale.
    scene.time().SetTimeScale(c.timeScale);
    const Engine::RoutineHandle h = owner.StartRoutine(WaitOnce(c.wait));
    EXPECT_TRUE(scene.routines().IsRunning(h));
    // Gives up after frame 8, while the latest expected frame is 5: a lost wake-up then fails the
    // checks instead of looping for ever.
    for (int frame = 2; frame <= 8 && resumedFrame < 0; ++frame) Step();
    EXPECT_EQ(resumedFrame, c.resumeFrame);
    EXPECT_EQ(resumedPhase, c.resumePhase);
    EXPECT_FALSE(scene.routines().IsRunning(h));
    EXPECT_EQ(scene.routines().Count(), 0u);
}

// Started after frame 1 (time 0.25 s, real 0.25 s); every frame is 0.25 s of real time.
INSTANTIATE_TEST_SUITE_P(
    Kinds, Waits,
    ::testing::Values(WaitCase{"NextFrame", Wait::NextFrame, 1, 2, FramePhase::Routines},
                      WaitCase{"EndOfFrame", Wait::EndOfFrame, 1, 2, FramePhase::EndOfFrame},
                      WaitCase{"Seconds", Wait::Seconds, 1, 3, FramePhase::Routines},
                      WaitCase{"SecondsAtHalfSpeed", Wait::Seconds, 0.5f, 5, FramePhase::Routines},
                      WaitCase{"RealSecondsIgnoreTheScale", Wait::RealSeconds, 0.5f, 3, FramePhase::Routines},
                      WaitCase{"RealSecondsWhilePaused", Wait::RealSeconds, 0, 3, FramePhase::Routines},
                      WaitCase{"Until", Wait::Until, 1, 4, FramePhase::Routines}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWait) {
    // The lambda is kept in a variable because a coroutine reads captures from the lambda object,
    // not from its own frame. Called as a temporary, it would find a dangling `this` after the
    // first wait.
    auto body = [this]() -> Routine {
        Mark("begin");
        co_await Engine::NextFrame();
        Mark("end");
    };
    owner.StartRoutine(body());
    // No frame has been stepped yet: StartRoutine itself ran the first part.
    EXPECT_THAT(marks, ElementsAre("begin@1"));
    Step();
    EXPECT_THAT(marks, ElementsAre("begin@1", "end@2"));
}

TEST_F(RoutineTest, ScaledSecondsNeverEndWhilePaused) {
    bool resumed = false;
    auto body = [&]() -> Routine {
        co_await Engine::Seconds(0.1);
        resumed = true;
    };
    scene.time().SetTimeScale(0);
    owner.StartRoutine(body());
    Step(10);
    EXPECT_FALSE(resumed);
    scene.time().SetTimeScale(1);
    // One frame at normal speed adds 0.25 s, more than the 0.1 s asked for, so the paused wait was
    // kept and not lost.
    Step();
    EXPECT_TRUE(resumed);
}

TEST_F(RoutineTest, RoutineThatNeverWaitsReturnsNoHandle) {
    auto body = [this]() -> Routine {
        Mark("ran");
        // This makes the lambda a coroutine; it has no other co_ keyword.
        co_return;
    };
    // The routine finished inside StartRoutine, which leaves nothing to stop or ask about.
    EXPECT_FALSE(owner.StartRoutine(body()));
    EXPECT_THAT(marks, ElementsAre("ran@1"));
}

TEST_F(RoutineTest, EndOfFrameWaitedAtTheEndOfFrameMeansTheNextOne) {
    auto body = [this]() -> Routine {
        co_await Engine::EndOfFrame();
        Mark("first");
        // Reached during the end-of-frame phase of frame 2. If it were met in that same phase, a
        // loop of such waits would keep the frame from ending.
        co_await Engine::EndOfFrame();
        Mark("second");
    };
    owner.StartRoutine(body());
    Step(2);
    EXPECT_THAT(marks, ElementsAre("first@2", "second@3"));
}

// --- Nesting ---------------------------------------------------------------------------------------------

TEST_F(RoutineTest, NestedRoutinesRunInsideAndTheOuterGoesOnWhenTheyEnd) {
    // The name is taken by value and so copied into the coroutine frame; a reference to the
    // caller's temporary string might not survive the wait.
    auto inner = [this](std::string name) -> Routine {
        Mark(name + ".begin");
        co_await Engine::NextFrame();
        Mark(name + ".end");
    };
    auto middle = [this, inner]() -> Routine {
        co_await inner("a");
        // Starts in the frame in which "a" ended: going from one nested routine to the next costs
        // no extra frame.
        co_await inner("b");
        Mark("middle.end");
    };
    auto outer = [this, middle]() -> Routine {
        Mark("outer.begin");
        co_await middle();
        Mark("outer.end");
    };
    const auto h = owner.StartRoutine(outer());
    Step(3);
    // Frame 1 runs down to a's wait, frame 2 ends a and begins b, and frame 3 ends b and unwinds
    // through middle to outer.
    EXPECT_THAT(marks, ElementsAre("outer.begin@1", "a.begin@1", "a.end@2", "b.begin@2", "b.end@3", "middle.end@3",
                                   "outer.end@3"));
    EXPECT_FALSE(scene.routines().IsRunning(h));
}

TEST_F(RoutineTest, StoppingTheOuterRoutineDestroysTheNestedOnesToo) {
    bool innerGone = false, outerGone = false;
    auto inner = [&]() -> Routine {
        FrameGuard g{&innerGone};
        for (;;) co_await Engine::NextFrame();
    };
    auto outer = [&]() -> Routine {
        FrameGuard g{&outerGone};
        co_await inner();
    };
    const auto h = owner.StartRoutine(outer());
    Step();
    // The nested routine has no handle of its own here; it is reached through the outer one.
    owner.StopRoutine(h);
    // Both guards have fired as soon as StopRoutine returns, without another frame.
    EXPECT_TRUE(innerGone);
    EXPECT_TRUE(outerGone);
}

// --- Stopping --------------------------------------------------------------------------------------------

TEST_F(RoutineTest, StopByHandleEndsOnlyThatRoutineAndFreesItsLocals) {
    bool firstGone = false;
    int secondTicks = 0;
    auto first = [&]() -> Routine {
        FrameGuard g{&firstGone};
        for (;;) co_await Engine::NextFrame();
    };
    const auto h1 = owner.StartRoutine(first());
    const auto h2 = owner.StartRoutine(Ticker(secondTicks));
    owner.StopRoutine(h1);
    EXPECT_TRUE(firstGone);
    owner.StopRoutine(h1);                   // stopping twice is harmless
    owner.StopRoutine(Engine::RoutineHandle{});  // so is stopping nothing
    Step(2);
    EXPECT_EQ(secondTicks, 2);
    EXPECT_TRUE(scene.routines().IsRunning(h2));
}

TEST_F(RoutineTest, StopAllEndsOnlyTheOwnersRoutines) {
    Owner& other = scene.CreateObject("Other").AddComponent<Owner>();
    int ticks = 0;
    owner.StartRoutine(Ticker(ticks));
    owner.StartRoutine(Ticker(ticks));
    other.StartRoutine(Ticker(ticks));
    owner.StopAllRoutines();
    Step();
    // The three tickers share this counter, so 1 means that just the other owner's ticker ran.
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(scene.routines().Count(), 1u);
}

TEST_F(RoutineTest, DeactivatingTheObjectOrAParentStopsItsRoutines) {
    struct Case {
        const char* name;
        bool viaParent;
    };
    for (const Case c : {Case{"object", false}, Case{"parent", true}}) {
        SCOPED_TRACE(c.name);
        Engine::GameObject& parent = scene.CreateObject("Parent");
        Owner& child = scene.CreateObject("Child", &parent.transform()).AddComponent<Owner>();
        bool gone = false;
        int ticks = 0;
        child.StartRoutine(Ticker(ticks, &gone));
        // Lets the ticker run once, so that it is stopped in the middle of its life and not before
        // its first resume.
        Step();
        (c.viaParent ? parent : child.gameObject()).SetActive(false);
        // Its frame is destroyed within SetActive(false), before any step.
        EXPECT_TRUE(gone);
        (c.viaParent ? parent : child.gameObject()).SetActive(true);  // reactivation does not bring it back
        Step(2);
        // Still the one tick from before; a revived routine would have made it 3.
        EXPECT_EQ(ticks, 1);
        // Clears this round's objects so that the next case starts afresh.
        scene.Destroy(parent);
        Step();
    }
}

TEST_F(RoutineTest, DisablingTheComponentAloneDoesNotStopIt) {
    int ticks = 0;
    owner.StartRoutine(Ticker(ticks));
    owner.SetEnabled(false);
    Step(2);
    // Routines depend on the object being active, not on the component being enabled.
    EXPECT_EQ(ticks, 2);
}

TEST_F(RoutineTest, DestroyingTheOwnerStopsItFromTheRequestOn) {
    bool gone = false;
    int ticks = 0;
    owner.StartRoutine(Ticker(ticks, &gone));
    scene.Destroy(owner.gameObject());
    Step();
    // Frame 2 would have been its first tick. Zero shows that it is not resumed once destruction
    // has been asked for.
    EXPECT_EQ(ticks, 0);
    EXPECT_TRUE(gone);
    EXPECT_EQ(scene.routines().Count(), 0u);
}

TEST_F(RoutineTest, RoutineCannotStartOnAnInactiveObject) {
    Engine::LogCapture capture;
    owner.gameObject().SetActive(false);
    auto body = [this]() -> Routine {
        Mark("ran");
        co_return;
    };
    EXPECT_FALSE(owner.StartRoutine(body()));
    // The call to body() made a Routine, yet nothing was marked: its code does not run until it is
    // started.
    EXPECT_THAT(marks, IsEmpty());
    EXPECT_TRUE(capture.Contains("inactive", Engine::LogLevel::Warning));
}

TEST_F(RoutineTest, RoutineThatStopsItselfRunsToItsNextWaitAndNoFurther) {
    auto body = [this]() -> Routine {
        // This wait is needed: the body first runs inside StartRoutine, before owner.handle has
        // been assigned. By frame 2 the handle is there to read.
        co_await Engine::NextFrame();
        owner.StopRoutine(owner.handle);
        // A running coroutine cannot be destroyed under its own feet, so the stop takes effect
        // when it next suspends.
        Mark("after stop");
        co_await Engine::NextFrame();
        Mark("never");
    };
    owner.handle = owner.StartRoutine(body());
    Step(3);
    EXPECT_THAT(marks, ElementsAre("after stop@2"));
    EXPECT_FALSE(scene.routines().IsRunning(owner.handle));
}

TEST_F(RoutineTest, RoutineThatStopsAllOfItsOwnersRoutinesFromInside) {
    int otherTicks = 0;
    auto stopper = [this]() -> Routine {
        co_await Engine::NextFrame();
        // Includes the routine making the call, which is why the wait below does not return.
        owner.StopAllRoutines();
        co_await Engine::NextFrame();
        Mark("never");
    };
    owner.StartRoutine(stopper());
    owner.StartRoutine(Ticker(otherTicks));  // started second: resumed after the stopper in frame 2, so already stopped
    Step(3);
    EXPECT_THAT(marks, IsEmpty());
    EXPECT_EQ(otherTicks, 0);
    EXPECT_EQ(scene.routines().Count(), 0u);
}

// --- Failures --------------------------------------------------------------------------------------------

TEST_F(RoutineTest, RoutineThatThrowsIsStoppedAndLoggedAndTheFrameGoesOn) {
    Engine::LogCapture capture;
    int ticks = 0;
    auto thrower = [&](bool nested) -> Routine {
        co_await Engine::NextFrame();
        if (nested) {
            // Captures nothing, so it does not matter that this lambda object lives inside the
            // outer coroutine's frame.
            auto inner = []() -> Routine {
                co_await Engine::NextFrame();
                throw std::runtime_error("inner broke");
            };
            // The exception ends the outer routine as well, so the mark after it is not reached.
            co_await inner();
            Mark("never after inner");
        }
        throw std::runtime_error("outer broke");
    };
    const auto h1 = owner.StartRoutine(thrower(false));
    const auto h2 = owner.StartRoutine(thrower(true));
    // Started last, behind both throwing routines, to show that their failures do not cut short
    // the rest of the list.
    owner.StartRoutine(Ticker(ticks));
    // The plain routine throws in frame 2. The nested one enters its inner routine in frame 2 and
    // fails in frame 3.
    Step(3);
    EXPECT_FALSE(scene.routines().IsRunning(h1));
    EXPECT_FALSE(scene.routines().IsRunning(h2));
    // One tick in each of frames 2, 3 and 4, including both frames with a failure.
    EXPECT_EQ(ticks, 3);
    EXPECT_THAT(marks, IsEmpty());
    EXPECT_TRUE(capture.Contains("outer broke", Engine::LogLevel::Error));
    EXPECT_TRUE(capture.Contains("inner broke", Engine::LogLevel::Error));
}

TEST_F(RoutineTest, ThrowingWaitConditionStopsTheRoutine) {
    Engine::LogCapture capture;
    auto body = [this]() -> Routine {
        // The return type is spelled out because a body that only throws would be deduced as void.
        // The exception arises in the condition, not in the routine's own code, and must still be
        // logged and end the routine.
        co_await Engine::Until([]() -> bool { throw std::runtime_error("bad condition"); });
        Mark("never");
    };
    const auto h = owner.StartRoutine(body());
    Step(2);
    EXPECT_FALSE(scene.routines().IsRunning(h));
    EXPECT_THAT(marks, IsEmpty());
    EXPECT_TRUE(capture.Contains("bad condition", Engine::LogLevel::Error));
}

TEST_F(RoutineTest, WaitConditionMayStartMoreRoutines) {
    // The condition runs while the scheduler walks its routines; the routines it starts join that list.
    int started = 0;
    auto ticker = [this]() -> Routine {
        co_await Engine::NextFrame();
        Mark("tick");
    };
    auto body = [&]() -> Routine {
        co_await Engine::Until([&] {
            // Sixteen additions during the walk: if the list is an array it may have to move its
            // storage, so the scheduler must not rely on references held across the condition's
            // call.
            for (int i = 0; i < 16; ++i, ++started) owner.StartRoutine(ticker());
            // True at the first call, so the condition runs once and starts exactly 16.
            return true;
        });
        Mark("done");
    };
    owner.StartRoutine(body());
    Step();
    EXPECT_EQ(started, 16);
    // No "tick" yet: routines started during frame 2 wait for frame 3, even though they joined the
    // list being walked.
    EXPECT_THAT(marks, ElementsAre("done@2"));
    Step();
    // One "done" and 16 ticks.
    EXPECT_EQ(marks.size(), 17u);
    EXPECT_EQ(scene.routines().Count(), 0u);
}

}  // namespace
