// The reminder the game keeps scheduled, and the timers kept in the preference store.
#include <gtest/gtest.h>

#include "../EconomyFixture.h"
#include "Engine/Localization/LocalizationTable.h"
#include "Engine/Platform/LocalNotifications.h"
#include "Engine/WallClock.h"
#include "Scripts/Data/SO/NamePoolSO/PoolNameDataSO.h"
#include "Scripts/Managers/PushNotificationManager.h"
#include "Scripts/Managers/TimeManager.h"

namespace {

using Assets::Scripts::Managers::PushNotificationManager;
using Assets::Scripts::Managers::TimeManager;

// In milliseconds, the unit of fireTimeUnixMs, so it can be added to a clock reading directly: 4 *
// 3600 * 1000 = 14,400,000.
constexpr std::int64_t kFourHours = 4LL * 3600 * 1000;

struct RemindersFixture : ::testing::Test {
    EconomyTest::Economy economy;
    Engine::FakeLocalNotifications notifications;
    Engine::FakeWallClock clock;
    Engine::LocalizationTable table;
    Assets::Scripts::Data::PoolNameDataSO names;
    PushNotificationManager* manager = nullptr;

    // The manager is wired by hand before the economy starts, because loading the record already
    // schedules a reminder. A test that needs another setting changes it after SetUp and before
    // Start.
    void SetUp() override {
        // The rows hold both languages, but the tests expect the English column, which SetLanguage
        // selects below. In Push.LB.Body the {0} is the place where the rival's name is put.
        ASSERT_TRUE(table.LoadFromString("Key,Russian,English\n"
                                         "Push.LB.Header,Рекорд,Your record\n"
                                         "Push.LB.Body,{0} быстрее,{0} is faster\n"
                                         "Push.Usual.Header,Гонка,Race time\n"
                                         "Push.Usual.Body,Заходи,Come and race\n",
                                         "test table"));
        table.SetLanguage("English");
        manager = &economy.scene().CreateObject("Reminders").AddComponent<PushNotificationManager>();
        manager->_dataManager = economy.data;
        manager->_englishNames = &names;
        manager->_notifications = &notifications;
        manager->_clock = &clock;
        manager->_localization = &table;
        manager->_preferences = &economy.prefs;
    }
    // The battle count has to be in the data before the economy starts, since the kind of reminder
    // is chosen during the load.
    void Start(int passedBattles) {
        economy.data->_playerData.PassedBattleCount = passedBattles;
        economy.Start();
    }
};

TEST_F(RemindersFixture, TheRecordLoadedReplacesEverythingByOneReminderFourHoursAhead) {
    Start(0);
    // The order matters: cancelling first removes what an earlier start left behind, and the
    // channel is registered before a notification is sent on it.
    EXPECT_EQ(notifications.Calls(), (std::vector<std::string>{"CancelAll", "Register usualNotification", "Send usualNotification"}));
    ASSERT_EQ(notifications.Scheduled().size(), 1u);
    const Engine::LocalNotification& n = notifications.Scheduled()[0];
    EXPECT_EQ(n.title, "Race time");
    EXPECT_EQ(n.text, "Come and race");
    EXPECT_EQ(n.smallIcon, "push_icon_small");
    EXPECT_EQ(n.largeIcon, "push_icon_large");
    EXPECT_EQ(n.fireTimeUnixMs, clock.UnixMilliseconds() + kFourHours);
    ASSERT_EQ(notifications.Channels().size(), 1u);
    EXPECT_EQ(notifications.Channels()[0].name, "usualNotification");
    EXPECT_EQ(notifications.Channels()[0].description, "Generic notifications");
    EXPECT_EQ(notifications.Channels()[0].importance, Engine::NotificationImportance::High);
}

TEST_F(RemindersFixture, FourBattlesPassedIsTheUsualReminderFiveTheLeaderboardOne) {
    Start(0);
    // The boundary lies between 4 and 5 passed battles. The data is already loaded here, so the
    // count is changed in the live record and OnDataLoaded is called by hand.
    for (auto [passed, channel] : {std::pair{4, "usualNotification"}, std::pair{5, "lbNotification"}}) {
        Engine::FakeLocalNotifications fresh;
        // Each pass gets its own empty fake, so the one scheduled entry can only come from this
        // pass and not from Start or the pass before.
        manager->_notifications = &fresh;
        economy.record().PassedBattleCount = passed;
        manager->OnDataLoaded();
        ASSERT_EQ(fresh.Scheduled().size(), 1u) << passed;
        EXPECT_EQ(fresh.Scheduled()[0].channelId, channel) << passed;
    }
    // The count is still 5 from the last pass, so this load takes the leaderboard branch again,
    // now with a single name in the pool.
    names._namesList = {"Zed"};
    Engine::FakeLocalNotifications fresh;
    manager->_notifications = &fresh;
    manager->OnDataLoaded();
    ASSERT_EQ(fresh.Channels().size(), 1u);
    EXPECT_EQ(fresh.Channels()[0].name, "leaderboardRewardNotification");
    EXPECT_EQ(fresh.Scheduled()[0].title, "Your record");
    const std::string body = fresh.Scheduled()[0].text;
    // The pool may still answer with a generated name, so both forms are accepted. Searching from
    // position 0 with rfind matches only a prefix.
    EXPECT_TRUE(body == "Zed is faster" || body.rfind("Player_", 0) == 0) << body;
}

TEST_F(RemindersFixture, TwoStartsWithinFourHoursLeaveOneReminderAfterTheLaterStart) {
    Start(0);
    // One hour on, the first reminder has not fired yet. The second load must cancel it, and the
    // new one is due five hours after the first start.
    clock.AdvanceSeconds(3600);
    manager->OnDataLoaded();  // the next start loads the record again
    ASSERT_EQ(notifications.Scheduled().size(), 1u);
    EXPECT_EQ(notifications.Scheduled()[0].fireTimeUnixMs, clock.UnixMilliseconds() + kFourHours);
    // One cancel for each of the two loads.
    EXPECT_EQ(notifications.CancelCount(), 2);
}

TEST_F(RemindersFixture, TheDelayIsTakenInWholeSeconds) {
    // Set before Start, because the delay is read while the record loads. 90,999 ms gives 90 whole
    // seconds, and the remaining 999 ms are dropped, which leaves 90,000 ms.
    manager->_pushReloadTime = 90'999;  // 1 min 30.999 s
    Start(0);
    EXPECT_EQ(notifications.Scheduled()[0].fireTimeUnixMs, clock.UnixMilliseconds() + 90'000);
}

// Ten characters are cut to eight, yet nine stay whole, so the cut begins only above nine. The
// Cyrillic case has ten letters in more than ten bytes of UTF-8, and shows that letters are
// counted, not bytes; a byte cut would leave fewer letters.
TEST_F(RemindersFixture, LongNamesAreCutToEightCharacters) {
    economy.scene().Boot();
    for (auto [pooled, shown] : {std::pair{"ABCDEFGHIJ", "ABCDEFGH"}, std::pair{"ABCDEFGHI", "ABCDEFGHI"},
                                 std::pair{"ЙЦУКЕНГШЩЗ", "ЙЦУКЕНГШ"}}) {
        names._namesList = {pooled};
        // A third of the draws are generated names ("Player_" and 0 to 99: at most 9 characters, used whole).
        bool seenPooled = false;
        // Names are drawn at random, so the loop repeats until missing the pooled name every time
        // is very unlikely. seenPooled makes sure the cut was really checked.
        for (int i = 0; i < 60; ++i) {
            const std::string name = manager->GetRandomName();
            if (name.rfind("Player_", 0) == 0) {
                // The longest generated name is Player_99, with 7 + 2 = 9 characters, just inside
                // the uncut length.
                EXPECT_LE(name.size(), 9u);
            } else {
                EXPECT_EQ(name, shown);
                seenPooled = true;
            }
        }
        EXPECT_TRUE(seenPooled) << pooled;
    }
}

TEST_F(RemindersFixture, TheSwitchIsStoredOnlyWhenAskedAndIsOn) {
    Start(0);
    EXPECT_TRUE(manager->IsEnabled());
    // The switch reads as on although no key exists, so a missing key counts as enabled and
    // loading alone writes nothing.
    EXPECT_FALSE(economy.prefs.HasKey(PushNotificationManager::_saveDataIdentifier));
    manager->SaveData();
    EXPECT_EQ(economy.prefs.GetInt(PushNotificationManager::_saveDataIdentifier), 1);
}

// --- Timers -------------------------------------------------------------------------------------------------

struct TimersFixture : ::testing::Test {
    Engine::MemoryPreferenceStore prefs;
    Engine::FakeWallClock clock;
    TestSupport::FrameDriver driver;
    TimeManager* timers = nullptr;
    void SetUp() override {
        timers = &driver.scene->CreateObject("Timers").AddComponent<TimeManager>();
        timers->_preferences = &prefs;
        timers->_clock = &clock;
        // The store and the clock are set before the first frame, so the component does not run a
        // frame without them.
        driver.Step();
    }
};

TEST_F(TimersFixture, TheCalendarRewardIsReadyOnlyAfterItsReloadTime) {
    int loaded = 0;
    Engine::Subscription s = timers->CalendarTimeDataLoadedAction.Connect([&] { ++loaded; });
    timers->StartLoadCalendarTimeData();  // no stamp yet: nothing is ready
    EXPECT_FALSE(timers->IsCalendarRewardReady);
    // The action is raised even when there is no stamp, so listeners get an answer in that case
    // too.
    EXPECT_EQ(loaded, 1);
    timers->SetCalendarRewardFullTimeNotification();
    // The stamp is the current Unix time in milliseconds, kept as decimal text.
    EXPECT_EQ(prefs.GetString(TimeManager::CALENDAR_IDENTIFIER), std::to_string(clock.UnixMilliseconds()));
    clock.AdvanceSeconds(20);
    timers->StartLoadCalendarTimeData();
    EXPECT_FALSE(timers->IsCalendarRewardReady);
    // After exactly 20 s nothing remains, yet the reward is not ready: the elapsed time must be
    // greater than the reload time. One more millisecond, 20.001 s, makes it ready.
    EXPECT_EQ(timers->CalendarRemaining(), 0);
    clock.AdvanceSeconds(0.001);
    timers->StartLoadCalendarTimeData();
    EXPECT_TRUE(timers->IsCalendarRewardReady);
}

TEST_F(TimersFixture, EnergyCountsWholePeriodsAndRestartsItsStamp) {
    EXPECT_EQ(timers->CheckEnergyTimeData(), 0);  // first call: the stamp is now
    const std::string first = prefs.GetString(TimeManager::ENERGY_IDENTIFIER);
    EXPECT_EQ(first, std::to_string(clock.UnixMilliseconds()));
    clock.AdvanceSeconds(30);
    EXPECT_EQ(timers->CheckEnergyTimeData(), 0) << "30 s is not more than one period";
    // A call that counts no period must leave the stamp alone. If it moved the stamp, frequent
    // calls would keep pushing the next energy away.
    EXPECT_EQ(prefs.GetString(TimeManager::ENERGY_IDENTIFIER), first);
    clock.AdvanceSeconds(65);
    // The stamp is still the first one, so the elapsed time is 30 + 65 = 95 s, and 95 / 30 gives
    // 3. The stamp then moves to now, so the last 5 s are not carried into the next count.
    EXPECT_EQ(timers->CheckEnergyTimeData(), 3);  // 95 s: three whole periods
    EXPECT_EQ(prefs.GetString(TimeManager::ENERGY_IDENTIFIER), std::to_string(clock.UnixMilliseconds()));
}

TEST_F(TimersFixture, ADamagedStampReadsAsMissing) {
    prefs.SetString(TimeManager::ENERGY_IDENTIFIER, "soon");
    // Text that is not a number is handled like a first call: nothing is counted and a new stamp
    // is written, so the next call can count again.
    EXPECT_EQ(timers->CheckEnergyTimeData(), 0);
    EXPECT_EQ(prefs.GetString(TimeManager::ENERGY_IDENTIFIER), std::to_string(clock.UnixMilliseconds()));
}

}  // namespace
