/*
 * Feeds frame times into a counter and checks the whole-number highest, lowest and average rates
 * read back from its ring of recent frames. The ring's length comes from a field that takes effect
 * at the next recorded frame, so a test sets it first and records afterwards. The non-zero frame
 * times are powers of two, which makes the rates exact. The last test records nothing itself and
 * lets a booted scene supply the frames.
 */
#include "Scripts/FpsCounter.h"

#include <gtest/gtest.h>

#include "FrameDriver.h"

namespace {

TEST(FpsCounter, UnwrittenSlotsCountAsZeroWhileTheRingFills) {
    FpsCounter counter;
    counter._frameRange = 4;
    counter.Record(0.25f);  // 4 fps
    EXPECT_EQ(counter.HighestPFS(), 4);
    EXPECT_EQ(counter.LowersFPS(), 0);
    // The sum is divided by the range, not by the frames seen so far: 4 / 4 gives 1.
    EXPECT_EQ(counter.AverageFPS(), 1);
    counter.Record(0.125f);  // 8 fps
    EXPECT_EQ(counter.AverageFPS(), 3);  // 12 / 4, truncated
    counter.Record(0.125f);
    counter.Record(0.125f);
    EXPECT_EQ(counter.LowersFPS(), 4);
    EXPECT_EQ(counter.HighestPFS(), 8);
    EXPECT_EQ(counter.AverageFPS(), 7);  // 28 / 4
}

TEST(FpsCounter, TheRingOverwritesItsOldestSlot) {
    FpsCounter counter;
    counter._frameRange = 2;
    counter.Record(0.5f);     // 2
    counter.Record(0.25f);    // 4
    counter.Record(0.125f);   // 8 replaces 2
    EXPECT_EQ(counter.LowersFPS(), 4);
    EXPECT_EQ(counter.HighestPFS(), 8);
    EXPECT_EQ(counter.AverageFPS(), 6);
}

TEST(FpsCounter, ZeroFrameTimeCountsAsZero) {
    FpsCounter counter;
    counter._frameRange = 1;
    // A frame of no length has no finite rate, so all three readings must fall back to 0.
    counter.Record(0.0f);
    EXPECT_EQ(counter.HighestPFS(), 0);
    EXPECT_EQ(counter.LowersFPS(), 0);
    EXPECT_EQ(counter.AverageFPS(), 0);
}

TEST(FpsCounter, ARangeOfZeroOrLessBehavesAsOne) {
    for (int range : {0, -3}) {
        FpsCounter counter;
        counter._frameRange = range;
        counter.Record(0.0625f);  // 16
        EXPECT_EQ(counter._frameRange, 1);
        EXPECT_EQ(counter.AverageFPS(), 16);
        EXPECT_EQ(counter.LowersFPS(), 16);
    }
    // Set to 0 while running, with a ring of one slot already made: still treated as 1, never divided by.
    FpsCounter counter;
    counter._frameRange = 1;
    counter.Record(0.0625f);
    counter._frameRange = 0;
    counter.Record(0.125f);  // 8
    EXPECT_EQ(counter._frameRange, 1);
    EXPECT_EQ(counter.AverageFPS(), 8);
}

TEST(FpsCounter, ChangingTheRangeStartsAFreshRing) {
    FpsCounter counter;
    counter._frameRange = 2;
    counter.Record(0.125f);
    counter.Record(0.125f);
    counter._frameRange = 3;
    counter.Record(0.25f);
    EXPECT_EQ(counter.HighestPFS(), 4);
    // Two of the three slots are still unwritten; a leftover 8 would have shown up as the highest.
    EXPECT_EQ(counter.LowersFPS(), 0);
}

TEST(FpsCounter, MeasuresTheScenesUnscaledFrameTime) {
    TestSupport::FrameDriver driver;
    auto& counter = driver.scene->CreateObject("Fps").AddComponent<FpsCounter>();
    counter._frameRange = 3;
    driver.scene->Boot();
    driver.scene->time().SetTimeScale(0.5f);  // the overlay measures real frames, not game time
    // Three steps fill the ring. Scaled time would be 1/64 s a frame and read as 64.
    driver.Step(3, 1.0f / 32);
    EXPECT_EQ(counter.AverageFPS(), 32);
}

}  // namespace
