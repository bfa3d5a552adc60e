/*
 * Exercises the chain that turns game events into achievement notices: an event source raises, the
 * manager hears it and passes it to the service for counting, and a probe records what the manager
 * announces. The fixture wires that chain through the `_invokers` lists and fills the counters
 * before `Start()`, because starting loads stored values and announces the purses. Some tests use
 * the whole chain through `Raise`, others call the service directly through `Count` to see its
 * yes-or-no answer. Progress lives in two places, the counter in memory and the preference store,
 * and several tests check where the two differ.
 */
#include <gtest/gtest.h>

#include "Corvel/Legacy/EventSystems/Publisher.h"
#include "Engine/Log.h"
#include "Scripts/AchievementManager.h"
#include "Scripts/AchievementService.h"
#include "Scripts/Data/PlayerDataJson.h"
#include "Scripts/EconomyFixture.h"

namespace {

using namespace EconomyTest;
using Enum::LevelManagerEvents;

// A publisher of achievement events, as the game manager and the modes are.
class AchievementSource : public Engine::Component, public Corvel::EventSystems::Publisher<InteractionEvents> {
public:
    // Only `Event` is filled in; the rest of the packer keeps its defaults, so these tests
    // exercise nothing that depends on the sender.
    void Raise(InteractionEvents event) {
        Packer args;
        args.Event = event;
        RaiseOnTriggered(args);
    }
};

// Hears the manager's announcements.
class NoticeProbe : public Corvel::DI::InterfaceDependencyInjection<LevelManagerEvents> {
public:
    // Keeps arrival order and duplicates, so a test can compare the whole sequence and notice a
    // repeated announcement.
    void RequireUpdate(const Packer& args) override { seen.push_back(args.Event); }
    std::vector<LevelManagerEvents> seen;
};

// The name is derived from the numeric value of the event and is also the preference key:
// OnRaceWon has the value 8, so its progress is stored under "Counter_8", and WinInRow uses
// "Counter_9". Renumbering the enum would break the literal keys in the tests below.
Data::CollectibleAchievement Counter(InteractionEvents event, int target, int current = 0) {
    Data::CollectibleAchievement counter;
    counter.Name = "Counter_" + std::to_string(static_cast<int>(event));
    counter.SetKey(event);
    counter.TargetCount = target;
    counter.CurrentValue = current;
    return counter;
}

struct Achievements : Economy {
    Achievements() {
        bears = Catalogue(ProductionType::Bear, {PersonType::BearBrown, PersonType::BearBlue, PersonType::BearGold});
        humans = Catalogue(ProductionType::Human, {PersonType::Cop, PersonType::Grandfather});
        // Links each hero to the event that unlocks it: Cop to OnRaceWon, Grandfather to WinInRow.
        // OnSymbolPrinted gets a counter but no hero, which a later test depends on.
        humans->Content()[0].AchievementEvent = InteractionEvents::OnRaceWon;
        humans->Content()[1].AchievementEvent = InteractionEvents::WinInRow;
        // The order matters to the test that erases the second element to remove the WinInRow
        // counter. The target of 0 marks the counter whose real target comes from the size of the
        // bear catalogue.
        data->_playerAchievements.Content() = {Counter(InteractionEvents::OnRaceWon, 3),
                                               Counter(InteractionEvents::WinInRow, 2),
                                               Counter(InteractionEvents::OnSymbolPrinted, 2),
                                               Counter(InteractionEvents::OnBearResourceUpdated, 0)};
        auto& go = scene().CreateObject("Achievements");
        source = &go.AddComponent<AchievementSource>();
        manager = &go.AddComponent<Assets::Scripts::AchievementManager>();
        manager->_dataManager = data;
        manager->_achievementPersons = humans.get();
        // The listener holds its announcer here: the manager hears the source, and further down
        // the service and the probe both hear the manager.
        manager->_invokers.push_back(source);
        service = &go.AddComponent<Assets::Scripts::AchievementService>();
        service->_dataManager = data;
        service->_itemLibraries = {humans.get(), bears.get()};
        service->_itemTransaction = &items;
        // An OnRaceLost event is therefore not counted; it resets the unfinished WinInRow streak.
        service->_revokeEvent = InteractionEvents::OnRaceLost;
        service->_invokers.push_back(manager);
        probe = &go.AddComponent<NoticeProbe>();
        probe->_invokers.push_back(manager);
    }
    // The counter must exist, because `GetAchievement` returns null for an event without one and
    // the result is dereferenced here.
    int Current(InteractionEvents event) { return service->GetAchievement(event)->CurrentValue; }
    Data::PlayerItemPurseBucket& BearPurse() { return *record().ItemPurses.Item(ProductionType::Bear); }

    // The fixture owns both catalogues, while the manager and the service are handed plain
    // pointers to them.
    std::unique_ptr<Data::ItemLibrary> bears;
    std::unique_ptr<Data::ItemLibrary> humans;
    AchievementSource* source = nullptr;
    Assets::Scripts::AchievementManager* manager = nullptr;
    Assets::Scripts::AchievementService* service = nullptr;
    NoticeProbe* probe = nullptr;
};

// Asks the service directly, without the source or the manager. The result is true only for the
// event that completes a counter.
bool Count(Assets::Scripts::AchievementService& service, InteractionEvents event) {
    Assets::Scripts::AchievementService::Packer request;
    request.Event = event;
    return service.RequireUpdate(request);
}

// With a target of 3 the answers run false, false, true, false. The store reads 2 after the second
// event and 3 after the fourth, so counting past completion does not raise the stored value.
TEST(AchievementService, CounterAnswersTrueOnceAtItsTargetAndStoresTheTarget) {
    Achievements a;
    a.Start();
    EXPECT_FALSE(Count(*a.service, InteractionEvents::OnRaceWon));
    EXPECT_FALSE(Count(*a.service, InteractionEvents::OnRaceWon));
    // The default of -1 keeps a key that was not written apart from a stored number.
    EXPECT_EQ(a.prefs.GetInt("Counter_8", -1), 2);
    EXPECT_TRUE(Count(*a.service, InteractionEvents::OnRaceWon));
    EXPECT_FALSE(Count(*a.service, InteractionEvents::OnRaceWon));
    EXPECT_EQ(a.prefs.GetInt("Counter_8", -1), 3);
    EXPECT_FALSE(Count(*a.service, InteractionEvents::OnAdvertisementWatched));  // no counter
}

// The stored value stays at the target, so after a restart the first counted event answers true again.
TEST(AchievementService, CompletedCounterAnswersTrueOnceMoreAfterARestart) {
    Achievements a;
    // Must be stored before `Start()`, which is when the service reads saved progress.
    a.prefs.SetInt("Counter_8", 3);
    a.Start();
    EXPECT_TRUE(Count(*a.service, InteractionEvents::OnRaceWon));
    EXPECT_FALSE(Count(*a.service, InteractionEvents::OnRaceWon));
}

// The reset touches only the value in memory. One counted win gives 1 in both places; after the
// loss memory holds 0 and the store still holds 1.
TEST(AchievementService, RevokeResetsAnUnfinishedStreakInMemoryOnly) {
    Achievements a;
    a.Start();
    Count(*a.service, InteractionEvents::WinInRow);
    EXPECT_FALSE(Count(*a.service, InteractionEvents::OnRaceLost));
    EXPECT_EQ(a.Current(InteractionEvents::WinInRow), 0);
    EXPECT_EQ(a.prefs.GetInt("Counter_9", -1), 1);  // the stored streak comes back at the next start

    // Counting restarts from 0, so it takes two more wins to reach the target of 2, and the second
    // one answers true.
    Count(*a.service, InteractionEvents::WinInRow);
    EXPECT_TRUE(Count(*a.service, InteractionEvents::WinInRow));
    EXPECT_FALSE(Count(*a.service, InteractionEvents::OnRaceLost));
    EXPECT_EQ(a.Current(InteractionEvents::WinInRow), 3);  // a completed streak stays
}

TEST(AchievementService, RevokeWithoutAStreakCounterIsIgnored) {
    Achievements a;
    // Index 1 is the WinInRow counter in the fixture's list; it has to go before the service
    // starts.
    a.data->_playerAchievements.Content().erase(a.data->_playerAchievements.Content().begin() + 1);
    a.Start();
    EXPECT_FALSE(Count(*a.service, InteractionEvents::OnRaceLost));
    EXPECT_EQ(a.service->GetAchievement(InteractionEvents::WinInRow), nullptr);
}

// Owning every hero of a kind completes a target-0 counter, with the catalogue's size as its target; the
// re-announcement after loading recomputes it.
TEST(AchievementService, OwnAllHeroesCounterFollowsThePurse) {
    Achievements a;
    a.Start();
    // The purse already holds one bear, and the target configured as 0 has become 3, the number of
    // bears in the catalogue.
    EXPECT_EQ(a.Current(InteractionEvents::OnBearResourceUpdated), 1);  // BearBrown, from the first start
    EXPECT_EQ(a.service->GetAchievement(InteractionEvents::OnBearResourceUpdated)->TargetCount, 3);
    // Handing a hero to this call adds it to the purse, and the counter follows through the
    // service's hero channel. Two of three bears give 2; the third completes the set and gives 3 +
    // 1 = 4.
    a.items.IsCompleted(a.BearPurse(), {PersonType::BearBlue});
    EXPECT_EQ(a.Current(InteractionEvents::OnBearResourceUpdated), 2);
    a.items.IsCompleted(a.BearPurse(), {PersonType::BearGold});
    EXPECT_EQ(a.Current(InteractionEvents::OnBearResourceUpdated), 4);  // completed: one past the target

    Achievements again;
    // The save has to be in place before the second fixture starts, so that its purse is loaded
    // with all three bears.
    again.saves.Save("playerData", nlohmann::json(a.record()));
    again.Start();
    EXPECT_EQ(again.Current(InteractionEvents::OnBearResourceUpdated), 4);
}

TEST(AchievementService, PurseOfAKindWithoutCatalogueOrCounterOnlyLogs) {
    Achievements a;
    // The capture must exist before `Start()`, since the purses are announced and the errors
    // logged during start-up. Human has a catalogue but no counter, and Cat has neither, yet both
    // end in the same kind of message.
    Engine::LogCapture log;
    a.Start();
    EXPECT_TRUE(log.Contains("There is no Cat OnCatResourceUpdated", Engine::LogLevel::Error));
    EXPECT_TRUE(log.Contains("There is no Human OnPersonResourceUpdated", Engine::LogLevel::Error));
}

TEST(AchievementService, DisabledServiceNoLongerHearsTheHeroChannel) {
    Achievements a;
    a.Start();
    // Disabling the service cuts its subscription, so the second bear leaves the counter at the 1
    // it had after the start.
    a.service->SetEnabled(false);
    a.items.IsCompleted(a.BearPurse(), {PersonType::BearBlue});
    EXPECT_EQ(a.Current(InteractionEvents::OnBearResourceUpdated), 1);
}

// The race counter has a target of 3, so the first two events stay silent and the third announces
// the notice. The manager then compares the linked hero with the purse before it speaks.
TEST(AchievementManager, AnnouncesTheUnlockOnlyForAHeroNotOwnedYet) {
    Achievements a;
    a.Start();
    a.source->Raise(InteractionEvents::OnRaceWon);
    a.source->Raise(InteractionEvents::OnRaceWon);
    EXPECT_TRUE(a.probe->seen.empty());
    a.source->Raise(InteractionEvents::OnRaceWon);  // completes: Cop is not owned
    EXPECT_EQ(a.probe->seen, std::vector<LevelManagerEvents>{LevelManagerEvents::OnStartStateLoaded});

    // A completed streak whose hero is owned already announces nothing.
    a.record().ItemPurses.Item(ProductionType::Human)->Valuation().push_back(PersonType::Grandfather);
    a.source->Raise(InteractionEvents::WinInRow);
    // Second win of a target of 2: the streak completes, but Grandfather was put in the purse
    // above, so the probe still holds only the earlier notice.
    a.source->Raise(InteractionEvents::WinInRow);
    EXPECT_EQ(a.probe->seen.size(), 1u);
}

TEST(AchievementManager, CompletedCounterWithoutALinkedHeroIsIgnored) {
    Achievements a;
    a.Start();
    a.source->Raise(InteractionEvents::OnSymbolPrinted);
    a.source->Raise(InteractionEvents::OnSymbolPrinted);
    // The counter still completes, 2 + 1 = 3. Only the announcement is missing, because no hero in
    // the catalogue carries this event.
    EXPECT_EQ(a.Current(InteractionEvents::OnSymbolPrinted), 3);
    EXPECT_TRUE(a.probe->seen.empty());
}

TEST(AchievementManager, BonusTakenClosesTheNoticeAndIsNotCounted) {
    Achievements a;
    // A target of 1 makes the check sharp: had the event been counted, the value could not have
    // stayed at 0.
    a.data->_playerAchievements.Content().push_back(Counter(InteractionEvents::OnBonusTaken, 1));
    a.Start();
    a.source->Raise(InteractionEvents::OnBonusTaken);
    EXPECT_EQ(a.probe->seen, std::vector<LevelManagerEvents>{LevelManagerEvents::OnCloseStateLoaded});
    EXPECT_EQ(a.Current(InteractionEvents::OnBonusTaken), 0);
}

}  // namespace
