// Frame time: the counter, scaled and unscaled delta, time scale, fixed steps and real time.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Engine/GameObject.h"
#include "Engine/Scene.h"
#include "FrameDriver.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Remembers what Time said in each callback.
struct TimeReader : Engine::Component {
    // One entry per Update, so the position in the vector is the frame's position in the run.
    std::vector<int> frames;
    std::vector<float> fixedDeltas;
    std::vector<int> fixedStepsPerFrame;
    // Counts the fixed steps since the last Update. Update stores and clears it, which gives a
    // per-frame count only because a frame's fixed steps run before its Update.
    int fixedThisFrame = 0;
    // Starts at -1 so that a callback that never ran cannot pass for one that ran at frame 0.
    int frameInAwake = -1;
    int frameInStart = -1;

    const Engine::Time& T() const { return scene().time(); }
    void Awake() override { frameInAwake = T().FrameCount(); }
    void Start() override { frameInStart = T().FrameCount(); }
    void FixedUpdate() override {
        ++fixedThisFrame;
        fixedDeltas.push_back(T().DeltaTime());
    }
    void Update() override {
        frames.push_back(T().FrameCount());
        fixedStepsPerFrame.push_back(fixedThisFrame);
        fixedThisFrame = 0;
    }
};

// Members initialise in declaration order and each one uses those above it, so the order must
// stay.
class TimeTest : public ::testing::Test {
protected:
    TestSupport::FrameDriver driver;
    Engine::Scene& scene = *driver.scene;
    Engine::Time& time = scene.time();
    TimeReader& reader = scene.CreateObject("Reader").AddComponent<TimeReader>();
};

TEST_F(TimeTest, FrameCounterIsZeroDuringCreationAndOneOnTheFirstFrame) {
    EXPECT_EQ(time.FrameCount(), 0);
    driver.Step(3);
    EXPECT_EQ(reader.frameInAwake, 0);
    EXPECT_EQ(reader.frameInStart, 0);
    EXPECT_THAT(reader.frames, ElementsAre(1, 2, 3));
}

// The deltas are binary fractions, so the sums are exact. Two frames of 0.25 give 0.5; two more at
// scale 0.5 add 0.125 each to scaled time, giving 0.75, while unscaled time reaches 1.0.
TEST_F(TimeTest, ScaledAndUnscaledTimeFollowTheTimeScale) {
    driver.Step(2, 0.25f);
    EXPECT_FLOAT_EQ(time.DeltaTime(), 0.25f);
    EXPECT_DOUBLE_EQ(time.TimeSinceStart(), 0.5);

    time.SetTimeScale(0.5f);
    driver.Step(2, 0.25f);
    EXPECT_FLOAT_EQ(time.DeltaTime(), 0.125f);
    EXPECT_FLOAT_EQ(time.UnscaledDeltaTime(), 0.25f);
    EXPECT_DOUBLE_EQ(time.TimeSinceStart(), 0.75);
    EXPECT_DOUBLE_EQ(time.UnscaledTime(), 1.0);

    // At scale zero only unscaled time moves on.
    time.SetTimeScale(0);
    driver.Step(1, 0.25f);
    EXPECT_FLOAT_EQ(time.DeltaTime(), 0);
    EXPECT_DOUBLE_EQ(time.TimeSinceStart(), 0.75);
    EXPECT_DOUBLE_EQ(time.UnscaledTime(), 1.25);

    time.SetTimeScale(-2);  // a negative scale would run time backwards
    EXPECT_FLOAT_EQ(time.TimeScale(), 0);
}

TEST_F(TimeTest, LongFrameCountsAsTheMaximumAndNegativeAsZero) {
    driver.Step(1, 5.0f);
    EXPECT_FLOAT_EQ(time.UnscaledDeltaTime(), Engine::Time::kMaximumDeltaTime);
    driver.Step(1, -1.0f);
    EXPECT_FLOAT_EQ(time.DeltaTime(), 0);
}

TEST_F(TimeTest, RealTimeComesFromTheClockNotTheFrames) {
    driver.clock.Advance(5);
    EXPECT_DOUBLE_EQ(time.RealtimeSinceStartup(), 5);
    // Stepping the scene directly goes around the driver, so frame time grows by 0.25 while the
    // fake clock stays at 5.
    driver.scene->Step(0.25f);  // a frame the clock did not see
    EXPECT_DOUBLE_EQ(time.RealtimeSinceStartup(), 5);
    EXPECT_DOUBLE_EQ(time.UnscaledTime(), 0.25);
}

TEST_F(TimeTest, RealTimeCountsFromTheSceneCreation) {
    // The scene is given a pointer to this clock, so the clock is declared first and destroyed
    // last.
    Engine::FakeClock clock;
    // Starting at 100 tells time since creation apart from the clock's own reading: 102 must come
    // out as 2.
    clock.Set(100);
    Engine::SceneOptions options;
    options.clock = &clock;
    Engine::Scene late(options);
    clock.Advance(2);
    EXPECT_DOUBLE_EQ(late.time().RealtimeSinceStartup(), 2);
}

struct FixedCase {
    const char* name;
    float fixedStep;
    float frameDelta;
    float timeScale;
    std::vector<int> stepsPerFrame;
};

// TimeTest already derives from Test, so the parameter comes in through WithParamInterface.
class FixedSteps : public TimeTest, public ::testing::WithParamInterface<FixedCase> {};

TEST_P(FixedSteps, RunAsManyTimesAsScaledTimeAllows) {
    const FixedCase& c = GetParam();
    time.SetFixedDeltaTime(c.fixedStep);
    time.SetTimeScale(c.timeScale);
    // One frame per expected entry; the array matcher also fails when the number of Update calls
    // differs.
    driver.Step(static_cast<int>(c.stepsPerFrame.size()), c.frameDelta);
    EXPECT_THAT(reader.fixedStepsPerFrame, ElementsAreArray(c.stepsPerFrame));
    for (float d : reader.fixedDeltas) EXPECT_FLOAT_EQ(d, c.fixedStep);  // DeltaTime inside a fixed step
}

// Powers of two keep the accumulated time exact. With frames of 1/128 the first leaves half a step
// waiting and the second completes it, hence 0, 1, 0, 1. In the last case 1/3 s holds 21 steps of
// 1/64, of which 8 run; the rest must not carry over.
INSTANTIATE_TEST_SUITE_P(
    Cases, FixedSteps,
    ::testing::Values(FixedCase{"OnePerFrame", 1.0f / 64, 1.0f / 64, 1, {1, 1, 1}},
                      FixedCase{"TwoPerFrame", 1.0f / 64, 1.0f / 32, 1, {2, 2, 2}},
                      FixedCase{"EveryOtherFrame", 1.0f / 64, 1.0f / 128, 1, {0, 1, 0, 1}},
                      FixedCase{"HalvedByTimeScale", 1.0f / 64, 1.0f / 32, 0.5f, {1, 1, 1}},
                      FixedCase{"NoneWhilePaused", 1.0f / 64, 1.0f / 32, 0, {0, 0}},
                      // A stalled frame (clamped to 1/3 s) runs at most 8 steps and drops the backlog.
                      FixedCase{"CatchUpIsBounded", 1.0f / 64, 1.0f, 1, {8, 8}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
