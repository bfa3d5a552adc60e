/*
 * Checks how the data manager fills, loads, announces and saves the player record, and how it
 * keeps speeds, progress and counters in the preference store. A test builds an Economy and, when
 * it is about loading, seeds the save store or the preferences before Start, because Start is
 * where stored values are read. It then compares the live record, the number of saves, the records
 * set aside and the captured log. Two helpers serve the load and save tests: one builds a record
 * with distinctive values, the other compares two records field by field.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Scripts/EconomyFixture.h"
#include "Engine/Log.h"
#include "Scripts/Data/PlayerDataJson.h"

namespace {

using namespace EconomyTest;
using Enum::LevelManagerEnum;

// The default record lives in memory only: after Start the save count is still 0 and no
// "playerData" entry exists, so a player who leaves without a saving event has nothing stored.
TEST(DataManagerFirstStart, FillsInTheDefaultRecordWithoutWritingAFile) {
    Economy economy(77);
    economy.Start();

    const Data::PlayerData& record = economy.record();
    EXPECT_EQ(record.Name, "Player");
    EXPECT_EQ(record.Country, Enum::CountryType::Pirates);
    EXPECT_EQ(record.ActualSkin, PersonType::BearBrown);
    // The purse is checked in both directions, from the kind to its heroes and from the hero back
    // to its kind, because the two lookups have to agree on BearBrown.
    EXPECT_EQ(record.ItemPurses.Item(ProductionType::Bear)->Valuation(), std::vector<PersonType>{PersonType::BearBrown});
    EXPECT_EQ(record.ItemPurses.GetProduction(PersonType::BearBrown), ProductionType::Bear);
    EXPECT_EQ(record.AveragePrintSpeed, 0);
    EXPECT_EQ(record.CoinBucket.Valuation(), 0);
    EXPECT_EQ(economy.saves.SaveCount(), 0);
    EXPECT_FALSE(economy.saves.Exists("playerData"));
}

// The cohort is drawn with the scene's seeded generator, so a seed gives the same letter every time, and
// every letter drawn comes from the library.
TEST(DataManagerFirstStart, CohortIsDrawnFromTheLibraryWithTheSceneSeed) {
    // Collecting the letters in a set makes the final equality test two things: no letter outside
    // C, K and T was drawn, and each of the three turned up at least once in the 30 seeds. The
    // seeds are fixed, so the outcome does not vary from run to run.
    std::set<Enum::CohortEnum> drawn;
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        Economy first(seed);
        first.Start();
        Economy again(seed);
        again.Start();
        EXPECT_EQ(first.record().CohortType, again.record().CohortType);
        drawn.insert(first.record().CohortType);
    }
    EXPECT_EQ(drawn, (std::set<Enum::CohortEnum>{Enum::CohortEnum::C, Enum::CohortEnum::K, Enum::CohortEnum::T}));
}

TEST(DataManagerFirstStart, FirstSaveComesWithTheFirstCoinGainNotWithASpending) {
    Economy economy;
    economy.Start();
    // A gain of 50 saves once. The spending of 20, the passed level and the new speed change the
    // record in memory but leave the count at 1, and the balance ends at 50 - 20 = 30.
    economy.data->AddGold(50);
    EXPECT_EQ(economy.saves.SaveCount(), 1);
    economy.data->AddGold(-20);
    economy.data->LevelPassed();
    economy.data->SetAverageTypeSpeed(3.5);
    EXPECT_EQ(economy.saves.SaveCount(), 1);
    EXPECT_EQ(economy.record().CoinBucket.Valuation(), 30);
}

TEST(DataManagerSave, PauseAndQuitSaveTheRecord) {
    Economy economy;
    economy.Start();
    // A pause message with false means the application resumes, so it must not save. The message
    // with true and the quit each add one save, taking the count from 0 to 1 and then to 2.
    economy.scene().SendApplicationPause(false);
    EXPECT_EQ(economy.saves.SaveCount(), 0);
    economy.scene().SendApplicationPause(true);
    EXPECT_EQ(economy.saves.SaveCount(), 1);
    economy.scene().SendApplicationQuit();
    EXPECT_EQ(economy.saves.SaveCount(), 2);
}

TEST(DataManagerSave, NothingIsSavedBeforeTheRecordIsLoaded) {
    Economy economy;
    Engine::LogCapture log;
    // The scene is booted without the fixture's Start, so the quit message arrives while no record
    // has been loaded. Saving at that point would put an empty record over whatever the player had
    // stored.
    economy.scene().Boot();
    economy.scene().SendApplicationQuit();
    EXPECT_EQ(economy.saves.SaveCount(), 0);
}

// Starts from the authored record and changes it so that a field lost on the way through a save
// shows up as a difference. Later tests rely on the purse positions: 0 is Human, 1 is Bunny, 2 is
// Bear. The Bunny purse keeps its authored content, and the tests that damage a purse address it
// by these indices in the JSON.
Data::PlayerData EveryFieldSet() {
    Data::PlayerData data = AuthoredRecord();
    data.Name = "Typist_42";
    data.Country = Enum::CountryType::Romania;
    data.ActualSkin = PersonType::Amogus;
    data.CoinBucket.Name = "Coins";
    data.CoinBucket.SetValuation(1234);
    data.ItemPurses.Content()[0].Valuation() = {PersonType::Amogus, PersonType::Vorrik};
    data.ItemPurses.Content()[2].Valuation() = {PersonType::BearBrown, PersonType::BearBlue};
    data.ItemPurses.Content()[3].Name = "Cats";
    data.CohortType = Enum::CohortEnum::Z;
    // 4.125 is 33/8 and has an exact binary form, so the comparisons after loading can use plain
    // equality without a tolerance.
    data.AveragePrintSpeed = 4.125;
    data.PassedBattleCount = 17;
    return data;
}

// Compares the JSON forms first and then the members one by one. The member checks are needed
// because a field that the JSON conversion leaves out would be missing on both sides and the JSON
// forms would still be equal.
void ExpectSameRecord(const Data::PlayerData& a, const Data::PlayerData& b) {
    nlohmann::json ja = a;
    nlohmann::json jb = b;
    EXPECT_EQ(ja, jb);
    EXPECT_EQ(a.Name, b.Name);
    EXPECT_EQ(a.Country, b.Country);
    EXPECT_EQ(a.ActualSkin, b.ActualSkin);
    EXPECT_EQ(a.CoinBucket.Valuation(), b.CoinBucket.Valuation());
    EXPECT_EQ(a.CoinBucket.Key(), b.CoinBucket.Key());
    EXPECT_EQ(a.CoinBucket.AchievementEvent, b.CoinBucket.AchievementEvent);
    // The size has to match before the loop, since the loop indexes both lists with the length of
    // the first. A failed ASSERT returns from this helper only; the calling test goes on.
    ASSERT_EQ(a.ItemPurses.Content().size(), b.ItemPurses.Content().size());
    for (std::size_t i = 0; i < a.ItemPurses.Content().size(); ++i) {
        const auto& pa = a.ItemPurses.Content()[i];
        const auto& pb = b.ItemPurses.Content()[i];
        EXPECT_EQ(pa.Name, pb.Name);
        EXPECT_EQ(pa.Key(), pb.Key());
        EXPECT_EQ(pa.AchievementEvent, pb.AchievementEvent);
        EXPECT_EQ(pa.Valuation(), pb.Valuation());
    }
    EXPECT_EQ(a.CohortType, b.CohortType);
    EXPECT_EQ(a.AveragePrintSpeed, b.AveragePrintSpeed);
    EXPECT_EQ(a.PassedBattleCount, b.PassedBattleCount);
}

// Save through one data manager, load through a second on the same save store: every field comes back.
TEST(DataManagerLoad, RoundTripsEveryFieldOfTheRecord) {
    Economy writer;
    writer.Start();
    // The record is replaced after Start, through the reference the manager hands out, because
    // Start fills in the record itself and an earlier assignment would be lost.
    writer.data->PlayerData() = EveryFieldSet();
    writer.data->SaveData();

    Economy reader;
    // The reader has a save store of its own, so the stored JSON is copied across before its
    // Start. The dereference relies on SaveData above having really stored a record.
    reader.saves.Save("playerData", *writer.saves.Load("playerData"));
    reader.Start();
    ExpectSameRecord(reader.record(), EveryFieldSet());
}

// A second start announces every purse in order, then the coins, each without a save, before DataLoaded.
TEST(DataManagerLoad, ReannouncesPursesThenCoinsBeforeDataLoaded) {
    Economy economy;
    economy.saves.Save("playerData", EveryFieldSet());
    // The probes are attached before Start because the announcements are made while the record
    // loads; a later probe would see none of them.
    ChannelProbe<Data::ItemTransaction> heroes;
    ChannelProbe<Data::CurrencyTransaction> coins;
    heroes.Attach(economy.items);
    coins.Attach(economy.coins);
    std::vector<std::size_t> atLoaded;
    // Takes the number of announcements heard at the moment DataLoaded fires. The later comparison
    // with {4, 1} therefore proves the order: a purse or coin announcement made after the event
    // would leave a smaller number here.
    auto onLoaded = [&] { atLoaded = {heroes.seen.size(), coins.seen.size()}; };
    economy.data->DataLoadedAction().Add(Corvel::EventSystems::Delegate<void()>::Of(onLoaded));
    // Read after the seeding save above, so that a difference at the end can only come from Start.
    const int savesBefore = economy.saves.SaveCount();

    economy.Start();

    ASSERT_EQ(heroes.seen.size(), 4u);
    const int kinds[] = {0, 1, 2, 3};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(heroes.seen[static_cast<std::size_t>(i)].sender, kinds[i]);
        EXPECT_FALSE(heroes.seen[static_cast<std::size_t>(i)].saveRequired);
    }
    ASSERT_EQ(coins.seen.size(), 1u);
    // The coin announcement carries the whole balance as text with a cost of 0, so a listener can
    // show 1234 without taking it for a purchase.
    EXPECT_EQ(coins.seen[0].message, "1234");
    EXPECT_EQ(coins.seen[0].cost, 0);
    EXPECT_FALSE(coins.seen[0].saveRequired);
    EXPECT_EQ(atLoaded, (std::vector<std::size_t>{4, 1}));
    EXPECT_EQ(economy.saves.SaveCount(), savesBefore);
}

TEST(DataManagerLoad, RecordWithoutAPurseOfSomeKindGetsItEmptyFromTheDefault) {
    Economy economy;
    nlohmann::json saved = EveryFieldSet();
    saved["ItemPurses"].erase(1);  // no Bunny purse
    // Erasing index 1 moves the later purses down by one, so the Bear purse that stood at 2 is now
    // at 1.
    saved["ItemPurses"][1]["Valuation"] = nullptr;  // a Bear purse without a list
    economy.saves.Save("playerData", saved);
    economy.Start();

    const auto& purses = economy.record().ItemPurses;
    ASSERT_EQ(purses.Content().size(), 4u);
    // The lookup by kind has to find a purse again although the save had none, with the event of
    // the default purse, so that later purchases of this kind are still announced.
    const Data::PlayerItemPurseBucket* bunnies = purses.Item(ProductionType::Bunny);
    ASSERT_NE(bunnies, nullptr);
    EXPECT_TRUE(bunnies->Valuation().empty());
    EXPECT_EQ(bunnies->AchievementEvent, InteractionEvents::OnBunnyResourceUpdated);
    EXPECT_TRUE(purses.Item(ProductionType::Bear)->Valuation().empty());
    EXPECT_EQ(economy.record().Name, "Typist_42");

    // A hero bought into the purse that had no list is kept.
    economy.items.IsCompleted(*economy.record().ItemPurses.Item(ProductionType::Bear), {PersonType::BearGold});
    // purses refers into the live record, so it shows the purchase made just above without being
    // fetched again.
    EXPECT_EQ(purses.Item(ProductionType::Bear)->Valuation(), std::vector<PersonType>{PersonType::BearGold});
}

// A later version may rename or add a hero, kind, country or cohort: such a name costs only that value, never
// the player's coins and other heroes. The data assets keep the strict reading.
TEST(DataManagerLoad, NamesThisVersionDoesNotKnowCostOnlyThatValue) {
    nlohmann::json saved = EveryFieldSet();
    saved["Country"] = "Atlantis";
    saved["ActualSkin"] = "HeroOfALaterVersion";
    saved["CohortType"] = "AA";
    // Only the second and fourth entries are dropped, and the two known heroes keep their order.
    // The log has to name the dropped ones by their position in the stored list, [1] and [3], not
    // by their position after filtering.
    saved["ItemPurses"][0]["Valuation"] = {"Amogus", "HeroOfALaterVersion", "Vorrik", "None"};
    saved["ItemPurses"][1]["Key"] = "Dragon";                    // a kind this version lacks: the purse goes
    saved["ItemPurses"][2]["AchievementEvent"] = "OnSomethingNew";  // the authored Bear event is used
    Economy economy;
    economy.saves.Save("playerData", saved);
    Engine::LogCapture log;
    economy.Start();

    const Data::PlayerData authored = AuthoredRecord();
    const Data::PlayerData& record = economy.record();
    EXPECT_EQ(record.Name, "Typist_42");
    EXPECT_EQ(record.CoinBucket.Valuation(), 1234);
    EXPECT_EQ(record.PassedBattleCount, 17);
    EXPECT_EQ(record.Country, authored.Country);
    EXPECT_EQ(record.ActualSkin, authored.ActualSkin);
    // A lies outside the letters C, K and T that the first-start test draws, so an unknown cohort
    // gets a fixed value and not a fresh draw.
    EXPECT_EQ(record.CohortType, Enum::CohortEnum::A);
    EXPECT_EQ(record.ItemPurses.Item(ProductionType::Human)->Valuation(),
              (std::vector<PersonType>{PersonType::Amogus, PersonType::Vorrik}));
    ASSERT_NE(record.ItemPurses.Item(ProductionType::Bunny), nullptr);  // given back empty
    EXPECT_TRUE(record.ItemPurses.Item(ProductionType::Bunny)->Valuation().empty());
    EXPECT_EQ(record.ItemPurses.Item(ProductionType::Bear)->AchievementEvent,
              authored.ItemPurses.Item(ProductionType::Bear)->AchievementEvent);
    EXPECT_EQ(record.ItemPurses.Item(ProductionType::Bear)->Valuation(),
              (std::vector<PersonType>{PersonType::BearBrown, PersonType::BearBlue}));
    // A record with unknown names still counts as loaded. Setting it aside would start the player
    // from the default record and lose the 1234 coins.
    EXPECT_TRUE(economy.saves.SetAsideRecords().empty());
    // Each replaced or dropped value needs its own error line with its path inside the record; one
    // general message would not tell which values were lost.
    for (const char* path : {"Country", "ActualSkin", "CohortType", "ItemPurses[0].Valuation[1]",
                             "ItemPurses[0].Valuation[3]", "ItemPurses[1].Key", "ItemPurses[2].AchievementEvent"})
        EXPECT_TRUE(log.Contains(std::string("playerData: ") + path + ":", Engine::LogLevel::Error)) << path;

    // The strict reading of the data assets refuses the same record.
    EXPECT_THROW((void)Data::ReadPlayerData(Assets::Scripts::Helpers::DataServices::JsonReader("DefaultPlayer.json", saved)),
                 Engine::FatalError);
}

// A save whose current hero is "None" would leave nothing to draw: the default hero is used, with a log line.
TEST(DataManagerLoad, ACurrentHeroOfNoneFallsBackToTheDefaultHero) {
    nlohmann::json saved = EveryFieldSet();
    saved["ActualSkin"] = "None";
    Economy economy;
    economy.saves.Save("playerData", saved);
    Engine::LogCapture log;
    economy.Start();
    EXPECT_EQ(economy.record().ActualSkin, PersonType::BearBrown);
    EXPECT_EQ(economy.record().CoinBucket.Valuation(), 1234) << "the rest of the record is kept";
    EXPECT_TRUE(log.Contains("ActualSkin: None is not a hero", Engine::LogLevel::Error));
}

// A save that cannot be read, or that reads but does not fit the record, is kept aside (never overwritten)
// and the game starts from the default record, with a log line.
TEST(DataManagerLoad, DamagedOrUnfittingSaveIsKeptAsideAndTheDefaultRecordIsUsed) {
    nlohmann::json unfitting = EveryFieldSet();
    unfitting["ActualSkin"] = 12;  // not a name at all (an unknown name is read tolerantly, below)
    // Runs the same checks for both kinds of damage: a save that cannot be read at all, and one
    // that reads but holds a number where a hero's name belongs.
    for (const bool unreadable : {true, false}) {
        Economy economy;
        if (unreadable) {
            economy.saves.StoreUnreadable("playerData");
        } else {
            economy.saves.Save("playerData", unfitting);
        }
        Engine::LogCapture log;
        economy.Start();

        EXPECT_EQ(economy.record().Name, "Player") << unreadable;
        EXPECT_EQ(economy.record().ActualSkin, PersonType::BearBrown);
        // One record is set aside and the "playerData" entry is gone, so the next save cannot
        // overwrite the damaged data.
        EXPECT_EQ(economy.saves.SetAsideRecords().size(), 1u);
        EXPECT_FALSE(economy.saves.Exists("playerData"));
        EXPECT_TRUE(log.Contains("player record", Engine::LogLevel::Error));
        // The content is compared for the unfitting record only, since StoreUnreadable was given
        // no JSON to compare with.
        if (!unreadable) {
            EXPECT_EQ(economy.saves.SetAsideRecords()[0], unfitting);
        }
    }
}

// A record that would not load back must not replace a good save: the next start would throw the whole
// record away. A speed that is not a number is written as 0; any other unreadable field stops the save.
TEST(DataManagerSave, NeverWritesARecordThatWouldNotLoadBack) {
    Economy writer;
    writer.Start();
    writer.data->PlayerData() = EveryFieldSet();
    writer.data->SaveData();
    // A copy, so that it still holds the good record after the refused save below.
    const nlohmann::json good = *writer.saves.Load("playerData");

    // 99 is no named country, so this record could not be read back; SaveData has to leave the
    // stored one untouched and log that.
    writer.record().Country = static_cast<Enum::CountryType>(99);
    Engine::LogCapture log;
    writer.data->SaveData();
    EXPECT_EQ(*writer.saves.Load("playerData"), good);
    EXPECT_TRUE(log.Contains("not saved", Engine::LogLevel::Error));

    // The country is put back so that the speed is the only odd value in the next saves. A reader
    // that sees a speed of 0 also proves the save took place, because the earlier good record
    // holds 4.125.
    writer.record().Country = Enum::CountryType::Romania;
    for (const double speed : {std::nan(""), HUGE_VAL}) {
        writer.record().AveragePrintSpeed = speed;  // past SetAverageTypeSpeed, which refuses it
        writer.data->SaveData();
        Economy reader;  // through the record's text, as a save file holds it
        // The JSON library writes NaN and infinity as null in text, while a value held in memory
        // keeps them. Going through dump and parse shows what a file would really give back.
        reader.saves.Save("playerData", nlohmann::json::parse(writer.saves.Load("playerData")->dump()));
        reader.Start();
        EXPECT_EQ(reader.record().Name, "Typist_42") << speed;
        EXPECT_EQ(reader.record().AveragePrintSpeed, 0) << speed;
        EXPECT_TRUE(reader.saves.SetAsideRecords().empty()) << speed;
    }
}

TEST(DataManagerSpeed, OnlyTheTwoRaceModesAreStored) {
    Economy economy;
    // The preference key is the prefix followed by the mode's name. KeyDash has no stored value
    // and answers 1.0, RunWithObstacles answers the stored 2.5, and the other two modes answer a
    // constant 0.5.
    economy.prefs.SetFloat("MechanicsAverageSpeed_RunWithObstacles", 2.5f);
    Engine::LogCapture log;
    economy.Start();

    EXPECT_FLOAT_EQ(economy.data->GetMechanicsAverageSpeed(LevelManagerEnum::KeyDash), 1.0f);
    EXPECT_FLOAT_EQ(economy.data->GetMechanicsAverageSpeed(LevelManagerEnum::RunWithObstacles), 2.5f);
    EXPECT_FLOAT_EQ(economy.data->GetMechanicsAverageSpeed(LevelManagerEnum::TypeAndThrow), 0.5f);
    EXPECT_FLOAT_EQ(economy.data->GetMechanicsAverageSpeed(LevelManagerEnum::TowerType), 0.5f);
    EXPECT_TRUE(log.Contains("KeyDash --- 1", Engine::LogLevel::Info));
    EXPECT_TRUE(log.Contains("RunWithObstacles --- 2.5", Engine::LogLevel::Info));

    economy.data->SaveMechanicsAverageSpeed(LevelManagerEnum::KeyDash, 3.25f);
    EXPECT_FLOAT_EQ(economy.prefs.GetFloat("MechanicsAverageSpeed_KeyDash", 0), 3.25f);
    EXPECT_FLOAT_EQ(economy.data->GetMechanicsAverageSpeed(LevelManagerEnum::KeyDash), 3.25f);
    EXPECT_TRUE(log.Contains("KeyDash --- 3.25", Engine::LogLevel::Info));

    // The number of stored values serves as the baseline: saving 9.0 for the two other modes must
    // add no key, and reading TowerType must still give 0.5.
    const std::size_t stored = economy.prefs.Values().size();
    economy.data->SaveMechanicsAverageSpeed(LevelManagerEnum::TowerType, 9.0f);
    economy.data->SaveMechanicsAverageSpeed(LevelManagerEnum::TypeAndThrow, 9.0f);
    EXPECT_EQ(economy.prefs.Values().size(), stored);
    EXPECT_FLOAT_EQ(economy.data->GetMechanicsAverageSpeed(LevelManagerEnum::TowerType), 0.5f);
}

// A speed that is not a finite number is refused where it enters: the record, the store and the listeners keep
// what they had.
TEST(DataManagerSpeed, ASpeedThatIsNotFiniteIsRefusedWhereItEnters) {
    Economy economy;
    economy.Start();
    economy.data->SetAverageTypeSpeed(2.5);
    economy.data->SaveMechanicsAverageSpeed(LevelManagerEnum::KeyDash, 3.25f);
    int updates = 0;
    auto onUpdate = [&updates] { ++updates; };
    // Registered after the valid speed of 2.5 was set, so the count starts at 0 and a refused
    // speed that still told the listeners would show.
    economy.data->AverageTypeSpeedUpdateAction().Add(Corvel::EventSystems::Delegate<void()>::Of(onUpdate));
    // Covers NaN and both infinities. The cast to float below keeps them non-finite, so both entry
    // points get a value they must refuse.
    for (const double speed : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
        Engine::LogCapture log;
        economy.data->SetAverageTypeSpeed(speed);
        economy.data->SaveMechanicsAverageSpeed(LevelManagerEnum::KeyDash, static_cast<float>(speed));
        EXPECT_EQ(economy.record().AveragePrintSpeed, 2.5) << speed;
        EXPECT_FLOAT_EQ(economy.data->GetMechanicsAverageSpeed(LevelManagerEnum::KeyDash), 3.25f) << speed;
        EXPECT_FLOAT_EQ(economy.prefs.GetFloat("MechanicsAverageSpeed_KeyDash", 0), 3.25f) << speed;
        EXPECT_TRUE(log.Contains("not a finite number", Engine::LogLevel::Error)) << speed;
    }
    EXPECT_EQ(updates, 0);
}

TEST(DataManagerPreferences, ProgressAndCountersLoadStoredValuesAndKeepAuthoredOnes) {
    Economy economy;
    Data::LevelProgressBucket keyDash;
    keyDash.Name = "Progress_KeyDash";
    keyDash.SetKey(LevelManagerEnum::KeyDash);
    Data::LevelProgressBucket tower = keyDash;
    tower.Name = "Progress_Tower";
    tower.SetKey(LevelManagerEnum::TowerType);
    tower.Progress = 3;
    // The authored lists are set before Start, which looks up each entry's Name in the
    // preferences. KeyDash becomes 7 and Wins becomes 4, while the tower has nothing stored and
    // keeps its authored 3.
    economy.data->_playerProgresses.Content() = {keyDash, tower};
    Data::CollectibleAchievement wins;
    wins.Name = "Wins";
    wins.SetKey(InteractionEvents::OnRaceWon);
    wins.TargetCount = 10;
    economy.data->_playerAchievements.Content() = {wins};
    economy.prefs.SetInt("Progress_KeyDash", 7);
    economy.prefs.SetInt("Wins", 4);
    economy.Start();

    Data::LevelProgressPrefs& progress = economy.data->LoadProgress();
    EXPECT_EQ(progress.Item(LevelManagerEnum::KeyDash)->Progress, 7);
    EXPECT_EQ(progress.Item(LevelManagerEnum::TowerType)->Progress, 3);
    EXPECT_EQ(economy.data->LoadAchievements().Item(InteractionEvents::OnRaceWon)->CurrentValue, 4);

    // progress is a reference to the list the manager handed out. Changing it stores nothing yet;
    // SaveProgress then writes the entry of the mode it is given.
    progress.Item(LevelManagerEnum::TowerType)->Progress = 4;
    economy.data->SaveProgress(progress, LevelManagerEnum::TowerType);
    economy.data->SaveProgress(progress, LevelManagerEnum::RunWithObstacles);  // not in the library
    EXPECT_EQ(economy.prefs.GetInt("Progress_Tower", 0), 4);
    // The three values are the two seeded ones and Progress_Tower. Saving a mode without an entry
    // in the list adds none.
    EXPECT_EQ(economy.prefs.Values().size(), 3u);
}

}  // namespace
