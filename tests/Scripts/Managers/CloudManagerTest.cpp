// The cloud manager: when the cloud services start, sign-in and reads, and the rule for writing a record.

#include <gtest/gtest.h>

#include "Engine/Log.h"
#include "Scripts/LeaderboardFixture.h"

namespace {

using namespace LeaderboardTest;
using Engine::Cloud::DependencyStatus;

// The full text under which the cloud double records a read of the board. A change to the path,
// the order or the limit of the query has to be made here too.
constexpr const char* kRead = "GetValue typeSpeedLeaderBoardUsers orderBy=TypeSpeed limitToLast=100";

TEST(CloudManagerStart, FourPassedBattlesTouchNothingTheFifthStartsSignsInAndReads) {
    Leaderboard lb;
    int reads = 0;
    // Connected before the scene starts, so that the very first read is counted.
    auto sub = lb.manager->LeaderBoardDataLoadedAction().Connect([&](const Engine::Cloud::DataSnapshot&) { ++reads; });
    lb.Start();
    // Settling after each battle gives any pending work the chance to run, so an early start would
    // show up in the call list.
    for (int i = 0; i < 4; ++i) {
        lb.data->LevelPassed();
        lb.Settle();
    }
    EXPECT_TRUE(lb.cloud.Calls().empty());
    EXPECT_FALSE(lb.manager->IsCloudInit());

    lb.data->LevelPassed();
    // Before settling, the check is the sole call. The other steps wait for its completion.
    EXPECT_EQ(lb.cloud.Calls(), std::vector<std::string>{"CheckDependencies"});
    lb.Settle();
    // The whole list is compared because the order matters: persistence is set before the sign-in,
    // and the read comes after it.
    EXPECT_EQ(lb.cloud.Calls(), (std::vector<std::string>{"CheckDependencies", "LogEvent app_open", "SetPersistence 0", "SignIn", kRead}));
    EXPECT_TRUE(lb.manager->IsCloudInit());
    ASSERT_TRUE(lb.manager->CloudUser().has_value());
    EXPECT_EQ(lb.manager->CloudUser()->UserId, "player-uid");
    EXPECT_EQ(reads, 1);
    EXPECT_TRUE(lb.manager->IsLeaderBoardDataLoaded());

    // Later passed battles start nothing again.
    lb.data->LevelPassed();
    lb.Settle();
    EXPECT_EQ(lb.cloud.Count("CheckDependencies"), 1);
    EXPECT_EQ(lb.cloud.Count("SignIn"), 1);
}

TEST(CloudManagerStart, APlayerWithFiveBattlesStartsAtTheDataLoad) {
    Leaderboard lb;
    lb.Start();
    EXPECT_TRUE(lb.cloud.Calls().empty());
    // A loaded record that has passed the battles already.
    lb.record().PassedBattleCount = 7;
    lb.data->DataLoadedAction().Invoke();
    EXPECT_EQ(lb.cloud.Count("CheckDependencies"), 1);
    lb.Settle();
    EXPECT_EQ(lb.cloud.Count(kRead), 1);
}

TEST(CloudManagerStart, UnavailableDependenciesAreTriedAgainAtTheNextPassedBattle) {
    Engine::LogCapture log;
    Leaderboard lb;
    lb.cloud.dependencyStatus = DependencyStatus::UnavailableOther;
    // Despite the helper's name no sign-in happens here: the chain stops at the dependency check.
    lb.StartSignedIn(5);
    EXPECT_EQ(lb.cloud.Calls(), std::vector<std::string>{"CheckDependencies"});
    EXPECT_FALSE(lb.manager->IsCloudInit());

    lb.cloud.dependencyStatus = DependencyStatus::Available;
    lb.data->LevelPassed();
    lb.Settle();
    EXPECT_EQ(lb.cloud.Count("CheckDependencies"), 2);
    EXPECT_EQ(lb.cloud.Count("SignIn"), 1);
    EXPECT_EQ(lb.cloud.Count(kRead), 1);
}

TEST(CloudManagerStart, ASecondTriggerWhileTheCheckRunsStartsNothing) {
    Leaderboard lb;
    // Completions are held back, so the check is still running when the passed battle and the
    // direct InitCloud() call arrive.
    lb.cloud.holdCompletions = true;
    lb.StartSignedIn(5);
    lb.data->LevelPassed();
    lb.manager->InitCloud();
    EXPECT_EQ(lb.cloud.Count("CheckDependencies"), 1);
    // Release() lets the held step complete and Settle() runs what follows, which issues the next
    // call and is held in turn. Check, sign-in and read therefore each need their own pair.
    lb.cloud.Release();
    lb.Settle();
    lb.cloud.Release();  // the sign-in
    lb.Settle();
    lb.cloud.Release();  // the read
    lb.Settle();
    EXPECT_EQ(lb.cloud.Count("CheckDependencies"), 1);
    EXPECT_EQ(lb.cloud.Count("SignIn"), 1);
    EXPECT_EQ(lb.cloud.Count(kRead), 1);
}

TEST(CloudManagerStart, AFailedSignInIsLoggedAndReadsNothing) {
    Engine::LogCapture log;
    Leaderboard lb;
    lb.cloud.signInSucceeds = false;
    lb.StartSignedIn(5);
    EXPECT_FALSE(lb.manager->CloudUser().has_value());
    EXPECT_EQ(lb.cloud.Count("GetValue"), 0);
    EXPECT_TRUE(log.Contains("sign-in failed", Engine::LogLevel::Error));
}

TEST(CloudManagerWrite, NothingIsWrittenBeforeSignIn) {
    Leaderboard lb;
    lb.Start();
    // A speed of 3.0 would be accepted after a sign-in, so the missing user is what stops the
    // write.
    lb.manager->WriteNewRecordData(3.0);
    lb.Settle();
    EXPECT_EQ(lb.cloud.Count("SetRawJsonValue"), 0);
}

TEST(CloudManagerWrite, WritesUpToSevenRoundedToThreeDecimalsAndReadsAfterASuccessfulWriteOnly) {
    Engine::LogCapture log;
    Leaderboard lb;
    lb.StartSignedIn();
    lb.cloud.ClearCalls();
    // The limit of 7 is tested on the speed before rounding: 7.0000001 would round to 7.0 but is
    // refused. Halves go to the even digit, so 2.0625, which a double holds exactly, becomes 2.062
    // and not 2.063.
    const struct {
        double speed;
        const char* written;  // nullptr: nothing
    } cases[] = {
        {7.2, nullptr},
        {7.0000001, nullptr},
        {7.0, R"(SetRawJsonValue typeSpeedLeaderBoardUsers/player-uid {"Name":"Player","TypeSpeed":7.0})"},
        {2.0625, R"(SetRawJsonValue typeSpeedLeaderBoardUsers/player-uid {"Name":"Player","TypeSpeed":2.062})"},
        {2.0635, R"(SetRawJsonValue typeSpeedLeaderBoardUsers/player-uid {"Name":"Player","TypeSpeed":2.064})"},
    };
    for (const auto& c : cases) {
        lb.cloud.ClearCalls();
        lb.manager->WriteNewRecordData(c.speed);
        if (!c.written) {
            EXPECT_TRUE(lb.cloud.Calls().empty()) << c.speed;
            continue;
        }
        // Checked before settling, when the write has been sent but the read that depends on its
        // success has not.
        ASSERT_EQ(lb.cloud.Calls().size(), 1u) << c.speed;
        EXPECT_EQ(lb.cloud.Calls()[0], c.written);
        lb.Settle();
        EXPECT_EQ(lb.cloud.Count(kRead), 1) << "the board is read again after the write";
    }

    lb.cloud.writeSucceeds = false;
    lb.cloud.ClearCalls();
    lb.manager->WriteNewRecordData(3.0);
    lb.Settle();
    EXPECT_EQ(lb.cloud.Count("SetRawJsonValue"), 1);
    EXPECT_EQ(lb.cloud.Count("GetValue"), 0) << "a failed write triggers no read";
    EXPECT_TRUE(log.Contains("could not be written", Engine::LogLevel::Error));
}

TEST(CloudManagerWrite, ANameWithQuotesAndMarkupIsWrittenAsJsonText) {
    Leaderboard lb;
    lb.StartSignedIn();
    // The name is A"b\<c>. In the JSON the quote and the backslash gain a backslash, while the
    // angle brackets stay as they are.
    lb.record().Name = R"(A"b\<c>)";
    lb.cloud.ClearCalls();
    lb.manager->WriteNewRecordData(1.5);
    ASSERT_EQ(lb.cloud.Calls().size(), 1u);
    EXPECT_EQ(lb.cloud.Calls()[0], R"(SetRawJsonValue typeSpeedLeaderBoardUsers/player-uid {"Name":"A\"b\\<c>","TypeSpeed":1.5})");
}

TEST(CloudManagerWrite, AContinuationAfterTheManagerIsGoneIsDropped) {
    Leaderboard lb;
    lb.cloud.holdCompletions = true;
    lb.StartSignedIn(5);
    // The manager goes away while its dependency check is still held. If the continuation ran
    // after the release below, a SignIn call would follow.
    lb.scene().Destroy(lb.manager->gameObject());
    lb.Settle();
    lb.cloud.Release();
    lb.Settle();
    EXPECT_EQ(lb.cloud.Count("SignIn"), 0);
}

}  // namespace
