#include "TypingFixture.h"
#include "Wordloom/Scripts/Util/InputSequenceStatistics.h"
#include "Wordloom/Scripts/Util/InputSequenceWPM.h"

namespace {

using Wordloom::InputSequenceStatistics;
using Wordloom::InputSequenceWPM;

class StatisticsTest : public WordloomTest::TypingTest {
protected:
    InputSequenceStatistics& stats =
        driver.scene->CreateObject("stats").AddComponent<InputSequenceStatistics>();
};

TEST_F(StatisticsTest, NothingTypedMeansFullAccuracy) {
    driver.Step();
    EXPECT_EQ(stats.TotalInputs(), 0);
    EXPECT_FLOAT_EQ(stats.Accuracy(), 1.0f);
}

TEST_F(StatisticsTest, CountsAcceptedAndRejectedPerCharacterAsTyped) {
    AddRegistered(u"aAb");
    Type(u"aAzb");  // three accepted, "z" rejected by the target
    EXPECT_EQ(stats.AcceptedInputs(), 3);
    EXPECT_EQ(stats.RejectedInputs(), 1);
    EXPECT_FLOAT_EQ(stats.Accuracy(), 0.75f);
    EXPECT_EQ(stats.GetInputStats(u"a").AcceptedCount(), 1);
    EXPECT_EQ(stats.GetInputStats(u"A").AcceptedCount(), 1);  // a record of its own
    EXPECT_EQ(stats.GetInputStats(u"z").RejectedCount(), 1);
    EXPECT_EQ(stats.GetInputStats(u"q").TotalReceivedCount(), 0);
}

TEST_F(StatisticsTest, CharacterThatNoSequenceAcceptsCountsAsRejected) {
    AddRegistered(u"abc");
    Type(u"x");
    EXPECT_EQ(stats.RejectedInputs(), 1);
    stats.Reset();
    EXPECT_EQ(stats.TotalInputs(), 0);
    EXPECT_EQ(stats.GetInputStats(u"x").RejectedCount(), 0);
}

class WpmTest : public WordloomTest::TypingTest {
protected:
    static constexpr float kStep = 0.25f;  // exact in binary, so window edges are exact
    InputSequenceWPM& wpm = driver.scene->CreateObject("wpm").AddComponent<InputSequenceWPM>();
    void StepFrames(int n) { driver.Step(n, kStep); }
};

TEST_F(WpmTest, TenKeystrokesInTheWindowGiveARawRateOf120) {
    AddRegistered(u"abcdefghij");
    driver.input.QueueText(u"abcdefghij");
    StepFrames(1);
    EXPECT_EQ(wpm.KeystrokesInWindow(), 10);
    float kpm = 0;
    std::vector<float> seen;
    for (int i = 0; i < 16; ++i) {  // four seconds, one read per frame
        kpm = wpm.KPM();
        seen.push_back(kpm);
        StepFrames(1);
    }
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_GT(seen[8], 120 * 0.5f);  // well on its way after two seconds
    EXPECT_NEAR(kpm, 120, 120 * 0.15f);
    EXPECT_LE(kpm, 120.0f);
    const float k = wpm.KPM();
    EXPECT_NEAR(wpm.WPM(), k / 5, 1.0f);  // each read advances the smoothing a little further
}

TEST_F(WpmTest, StampsLeaveTheWindowAfterItsLengthButNotAtIt) {
    AddRegistered(u"ab");
    StepFrames(3);
    driver.input.QueueText(u"a");
    StepFrames(1);  // stamped at t = 1.0
    StepFrames(20);  // t = 6.0: exactly one window old
    EXPECT_EQ(wpm.KeystrokesInWindow(), 1);
    StepFrames(1);
    EXPECT_EQ(wpm.KeystrokesInWindow(), 0);
}

TEST_F(WpmTest, RejectedKeystrokesCountOnlyWhenAsked) {
    AddRegistered(u"a");
    Type(u"x");
    EXPECT_EQ(wpm.KeystrokesInWindow(), 0);
    wpm._includeRejectedInput = true;
    Type(u"y");
    EXPECT_EQ(wpm.KeystrokesInWindow(), 1);
}

TEST_F(WpmTest, PausedGameKeepsItsStamps) {
    AddRegistered(u"abc");
    Type(u"abc");
    driver.scene->time().SetTimeScale(0);
    const float before = wpm.KPM();
    StepFrames(100);
    EXPECT_EQ(wpm.KeystrokesInWindow(), 3);
    EXPECT_EQ(wpm.KPM(), before);  // no time passes, so the smoothing does not move either
}

TEST_F(WpmTest, ManyKeystrokesGrowTheQueueInOrder) {
    std::u16string text(300, u'k');
    AddRegistered(text);
    for (int i = 0; i < 30; ++i) {
        driver.input.QueueText(std::u16string(10, u'k'));
        StepFrames(1);
    }
    // At t = 7.5 the stamps from t = 2.5 on are inside (2.5 exactly one window old): 21 frames of 10 keys.
    EXPECT_EQ(wpm.KeystrokesInWindow(), 210);
}

}  // namespace
