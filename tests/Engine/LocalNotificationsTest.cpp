/*
 * Checks that reminders are stored in a file, survive from one run to the next and are handed out
 * once when their time has come. A run is played by one notifications object: a new one over the
 * same file sees only what the earlier ones saved. Time comes from a fake clock that the tests set
 * by hand, so due times are exact to the millisecond. Further tests cover unreadable files and the
 * in-memory fake, which records its calls instead of using a clock.
 */
#include "Engine/Platform/LocalNotifications.h"

#include <gtest/gtest.h>

#include "Engine/Log.h"
#include "Engine/WallClock.h"
#include "StorageTestDir.h"

namespace {

using Engine::DesktopLocalNotifications;
using Engine::LocalNotification;

constexpr std::int64_t kHour = 3'600'000;

// Fills every field with a value of its own, so comparing a loaded reminder with a fresh one shows
// whether each field survived the file. The default channel is the one that Open registers.
LocalNotification Reminder(std::string title, std::int64_t fireTime, std::string channel = "usual") {
    LocalNotification n;
    n.title = std::move(title);
    n.text = "Come back and race";
    n.smallIcon = "push_icon_small";
    n.largeIcon = "push_icon_large";
    n.fireTimeUnixMs = fireTime;
    n.channelId = std::move(channel);
    return n;
}

struct DesktopNotifications : ::testing::Test {
    StorageTest::TempDir dir;
    Engine::FakeWallClock clock;
    // Built from dir, which must therefore be declared first.
    std::filesystem::path file = dir / "data" / DesktopLocalNotifications::kFileName;

    // Each call stands for a new start of the program. The channel is registered every time,
    // because Send refuses a channel it doesn't know.
    std::unique_ptr<DesktopLocalNotifications> Open() {
        auto n = std::make_unique<DesktopLocalNotifications>(file, clock);
        n->RegisterChannel({"usual", "usualNotification", "Generic notifications", Engine::NotificationImportance::High});
        return n;
    }
};

// A reminder scheduled in one run comes due in a later one, once, and the schedule is then empty.
TEST_F(DesktopNotifications, AReminderOutlivesTheRunAndIsHandedOutOnceWhenDue) {
    const std::int64_t start = clock.UnixMilliseconds();
    // The object is a temporary and is gone at the end of this line, so the reminder lives on only
    // in the file.
    EXPECT_GT(Open()->Send(Reminder("later", start + 4 * kHour)), 0);
    ASSERT_TRUE(std::filesystem::exists(file));

    // One millisecond early gives nothing, while the exact fire time below already counts as due.
    clock.Set(start + 4 * kHour - 1);
    EXPECT_TRUE(Open()->TakeDue().empty());

    clock.Set(start + 4 * kHour);
    auto next = Open();
    const auto due = next->TakeDue();
    ASSERT_EQ(due.size(), 1u);
    EXPECT_EQ(due[0], Reminder("later", start + 4 * kHour));
    EXPECT_TRUE(next->TakeDue().empty());
    EXPECT_TRUE(Open()->Scheduled().empty());  // taken for good, also on disk
}

// Sent out of order on purpose. With the clock at two hours, the reminders for one and two hours
// are due, sorted by fire time, and the one for three hours stays scheduled.
TEST_F(DesktopNotifications, DueRemindersComeInFireTimeOrderAndLaterOnesStay) {
    auto n = Open();
    const std::int64_t now = clock.UnixMilliseconds();
    n->Send(Reminder("third", now + 3 * kHour));
    n->Send(Reminder("first", now + kHour));
    n->Send(Reminder("second", now + 2 * kHour));
    clock.Set(now + 2 * kHour);
    const auto due = n->TakeDue();
    ASSERT_EQ(due.size(), 2u);
    EXPECT_EQ(due[0].title, "first");
    EXPECT_EQ(due[1].title, "second");
    ASSERT_EQ(n->Scheduled().size(), 1u);
    EXPECT_EQ(n->Scheduled()[0].title, "third");
}

TEST_F(DesktopNotifications, CancelAllEmptiesTheScheduleOnDisk) {
    Open()->Send(Reminder("a", clock.UnixMilliseconds() + kHour));
    Open()->CancelAll();
    EXPECT_TRUE(Open()->Scheduled().empty());
}

TEST_F(DesktopNotifications, ANotificationOnAnUnknownChannelIsRefused) {
    Engine::LogCapture log;
    auto n = Open();
    // The fire time is already reached, so the unknown channel is the only reason for the refusal.
    // The result is -1 where accepted ones give a positive id, and nothing is stored.
    EXPECT_EQ(n->Send(Reminder("lost", clock.UnixMilliseconds(), "nobody")), -1);
    EXPECT_TRUE(n->Scheduled().empty());
    EXPECT_TRUE(log.Contains("no channel \"nobody\"", Engine::LogLevel::Error));
}

// A damaged file is kept aside, never overwritten; entries that cannot be read are skipped, the good ones kept.
TEST_F(DesktopNotifications, DamagedFilesAreSetAsideAndUnreadableEntriesSkipped) {
    struct Case {
        const char* name;
        const char* text;
        // How many entries must still be loaded from the text.
        std::size_t kept;
    };
    // The cases go from the outside in: text cut off in the middle, a format number other than 1,
    // the wrong type for the list, then single bad entries. The last fire time is 2^64 - 1, which
    // is valid JSON but too large for a signed 64-bit integer.
    const Case cases[] = {
        {"not JSON", "{\"format\": 1, \"notif", 0},
        {"another format", R"({"format": 2, "notifications": []})", 0},
        {"not a list", R"({"format": 1, "notifications": {}})", 0},
        {"one entry without a fire time",
         R"({"format": 1, "notifications": [
             {"title": "t", "text": "b", "smallIcon": "s", "largeIcon": "l", "channel": "usual"},
             {"title": "ok", "text": "b", "smallIcon": "s", "largeIcon": "l", "channel": "usual", "fireTime": 5}]})",
         1},
        {"a fire time beyond 64 bits",
         R"({"format": 1, "notifications": [
             {"title": "t", "text": "b", "smallIcon": "s", "largeIcon": "l", "channel": "usual", "fireTime": 18446744073709551615}]})",
         0},
    };
    for (const Case& c : cases) {
        // A directory for each case, so that a file set aside by an earlier one can't satisfy the
        // search below.
        StorageTest::TempDir caseDir;
        const auto path = caseDir / DesktopLocalNotifications::kFileName;
        StorageTest::WriteBytes(path, c.text);
        // Starts capturing before the object exists, so that errors reported while the file is
        // loaded are caught.
        Engine::LogCapture log;
        DesktopLocalNotifications n(path, clock);
        EXPECT_EQ(n.Scheduled().size(), c.kept) << c.name;
        EXPECT_TRUE(log.Contains("Notifications:", Engine::LogLevel::Error)) << c.name;
        // Looks for the renamed copy and compares it byte for byte. This also holds for the case
        // that keeps one good entry: a partly readable file is set aside too.
        bool aside = false;
        for (const auto& name : caseDir.Entries())
            if (name.find(".damaged-") != std::string::npos)
                aside = StorageTest::ReadBytes(caseDir.Path() / name) == c.text;
        EXPECT_TRUE(aside) << c.name << ": the damaged file is not kept as it was";
    }
}

// The fake keeps the first registration of a channel id, yet lists both attempts among its calls,
// along with the refused send. Only what MakeDue adds is handed out: "a" has a fire time of 1 and
// still isn't returned.
TEST(FakeNotifications, RecordsCallsAndHandsOutWhatWasMadeDueOnce) {
    Engine::FakeLocalNotifications n;
    n.RegisterChannel({"usual", "usualNotification", "Generic notifications", Engine::NotificationImportance::High});
    n.RegisterChannel({"usual", "again", "", Engine::NotificationImportance::Low});
    EXPECT_EQ(n.Channels().size(), 1u);
    EXPECT_EQ(n.Channels()[0].name, "usualNotification");
    EXPECT_GT(n.Send(Reminder("a", 1)), 0);
    EXPECT_EQ(n.Send(Reminder("b", 1, "nobody")), -1);
    n.MakeDue(Reminder("due", 0));
    EXPECT_EQ(n.TakeDue().size(), 1u);
    EXPECT_TRUE(n.TakeDue().empty());
    n.CancelAll();
    EXPECT_TRUE(n.Scheduled().empty());
    EXPECT_EQ(n.Calls(), (std::vector<std::string>{"Register usual", "Register usual", "Send usual", "Send nobody", "TakeDue",
                                                   "TakeDue", "CancelAll"}));
}

}  // namespace
