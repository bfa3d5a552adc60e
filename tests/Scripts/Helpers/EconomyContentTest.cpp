/*
 * Checks the loaders of hero catalogues, default player, achievements and cohorts from two sides.
 * The first three tests read the shipped files under kAssets and check counts, prices and the
 * links between files, so an edit of the authored data can fail them without any change of code.
 * The last one sends small faulty files through LoadError and compares complete messages. Every
 * test loads its own content, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "Engine/Log.h"
#include "Scripts/CohortBuilder.h"
#include "Scripts/Enum/InteractionEvents.h"
#include "Scripts/Enum/ProductionType.h"
#include "Scripts/Enum/RarityType.h"
#include "Scripts/Helpers/DataServices/EconomyContent.h"

namespace {

namespace DataServices = Assets::Scripts::Helpers::DataServices;
namespace Data = Assets::Scripts::Data;
namespace Enum = Assets::Scripts::Enum;
using Enum::InteractionEvents;
using Enum::PersonType;
using Enum::RarityType;

const std::filesystem::path kAssets = TB_ASSETS_DIR;

TEST(EconomyContent, ShippedAssetsLoadAndHoldEveryHeroOnce) {
    const auto content = DataServices::LoadEconomyContent(kAssets);
    // Sets drop repeats, so the sizes below count different heroes and different catalogue types
    // over all catalogues together.
    std::set<PersonType> heroes;
    std::set<Enum::ProductionType> kinds;
    for (const Data::ItemLibrary* catalogue : content->Catalogues()) {
        kinds.insert(catalogue->Type);
        for (const Data::ItemBucket& entry : catalogue->Content()) heroes.insert(entry.Key());
    }
    EXPECT_EQ(heroes.size(), 50u);
    EXPECT_EQ(kinds.size(), 4u);
    EXPECT_TRUE(content->DefaultPlayer.ItemPurses.Has(Enum::ProductionType::Bear));
    // 24 is 4 x 3 x 2 x 1, the number of orders in which four distinct mode indices can stand.
    EXPECT_EQ(content->Cohorts->Cohorts.size(), 24u);
    EXPECT_EQ(content->Achievements.RevokeEvent, InteractionEvents::OnRaceLost);
}

// Common heroes are cheap and gold ones dear; every hero an achievement unlocks has a counter, and no
// counter unlocks two heroes.
TEST(EconomyContent, HeroEconomyIsSensible) {
    const auto content = DataServices::LoadEconomyContent(kAssets);
    // Lives outside the catalogue loop, so an event used by heroes of two different catalogues is
    // caught as well.
    std::set<InteractionEvents> unlocking;
    for (const Data::ItemLibrary* catalogue : content->Catalogues()) {
        // The start values let a catalogue without white or gold heroes pass: 0 is within the
        // limit of 200, and INT32_MAX is above 5000.
        int whiteMax = 0;
        int goldMin = INT32_MAX;
        for (const Data::ItemBucket& entry : catalogue->Content()) {
            if (entry.Rarity == RarityType::White) whiteMax = std::max(whiteMax, entry.Price);
            if (entry.Rarity == RarityType::Gold) goldMin = std::min(goldMin, entry.Price);
            // Compares two truth values, so it fails in both directions: for a Bonus hero without
            // an event and for a hero of another rarity that has one.
            EXPECT_EQ(entry.Rarity == RarityType::Bonus, entry.AchievementEvent != InteractionEvents::Default)
                << entry.Name;
            if (entry.AchievementEvent == InteractionEvents::Default) continue;
            EXPECT_TRUE(content->Achievements.Counters.Has(entry.AchievementEvent)) << entry.Name;
            // insert() reports false in second when the event is already in the set, which means
            // that another hero is unlocked by it.
            EXPECT_TRUE(unlocking.insert(entry.AchievementEvent).second) << entry.Name;
        }
        EXPECT_LE(whiteMax, 200) << catalogue->name;
        EXPECT_GE(goldMin, 5000) << catalogue->name;
    }
    EXPECT_EQ(content->AchievementHeroes->Content().size(), unlocking.size());
}

// The shipped cohorts are the builder's permutations, lettered A to X in order.
TEST(EconomyContent, CohortLibraryLettersTheBuildersPermutations) {
    Data::CohortLibrarySO built;
    Assets::Scripts::BuildCohorts(built);
    const auto shipped = DataServices::LoadCohortLibrary(kAssets / "Cohorts.json");
    // Has to stop the test on a mismatch, because the loop indexes both lists by the size of the
    // built one.
    ASSERT_EQ(shipped->Cohorts.size(), built.Cohorts.size());
    for (std::size_t i = 0; i < built.Cohorts.size(); ++i) {
        // The letter's numeric value must equal its position, so the order of the entries in the
        // file matters, not just their contents.
        EXPECT_EQ(static_cast<int>(shipped->Cohorts[i].CohortEnum), static_cast<int>(i));
        EXPECT_EQ(shipped->Cohorts[i].Values, built.Cohorts[i].Values);
    }
}

// Writes the text to a temporary file and picks the loader by the start of the file name, so a new
// case must use one of the four prefixes. A name with no known prefix loads nothing and gives "no
// error", just as a successful load does.
std::string LoadError(const std::string& name, const std::string& text) {
    const std::filesystem::path file = std::filesystem::path(testing::TempDir()) / name;
    std::ofstream(file) << text;
    try {
        if (name.starts_with("Heroes")) (void)DataServices::LoadItemLibrary(file);
        if (name.starts_with("Default")) (void)DataServices::LoadDefaultPlayer(file);
        if (name.starts_with("Achievements")) (void)DataServices::LoadAchievements(file);
        if (name.starts_with("Cohorts")) (void)DataServices::LoadCohortLibrary(file);
    } catch (const Engine::FatalError& e) {
        return e.what();
    }
    return "no error";
}

TEST(EconomyContent, MalformedFilesNameTheFileAndTheField) {
    // Ends after the comma on purpose: each use appends the AchievementEvent field and the closing
    // brace.
    const std::string hero = R"({"Name": "Cop", "Key": "Cop", "Icon": "", "Price": 10, "Rarity": "White",)";
    struct Case {
        const char* file;
        std::string text;
        const char* message;
    };
    // Each case holds one fault to be reported. HeroesA lists Cop twice and the second entry,
    // Items[1], is named. The item in HeroesB also ends right after its price, so the expected
    // message fixes that the price of -5 is reported first. HeroesD breaks off in the middle of
    // the JSON, so its message names the file but no field.
    const Case cases[] = {
        {"HeroesA.json", R"({"Type": "Human", "Items": [)" + hero + R"( "AchievementEvent": "Default"}, )" + hero +
                             R"( "AchievementEvent": "Default"}]})",
         "HeroesA.json: Items[1].Key: lists a hero twice"},
        {"HeroesB.json", R"({"Type": "Human", "Items": [{"Name": "Cop", "Key": "Cop", "Icon": "", "Price": -5}]})",
         "HeroesB.json: Items[0].Price: must not be negative"},
        {"HeroesC.json", R"({"Type": "Dragon", "Items": []})", "HeroesC.json: Type: unknown value \"Dragon\""},
        {"HeroesD.json", "{\"Type\": ", "HeroesD.json: the data file is not valid JSON"},
        {"DefaultA.json",
         R"({"Name": "", "Country": "Pirates", "ActualSkin": "BearBlue", "CoinBucket": {"Name": "", "Key": "Coins",
             "AchievementEvent": "OnCoinResourceUpdated", "Valuation": 0}, "ItemPurses": [], "CohortType": "A",
             "AveragePrintSpeed": 0, "PassedBattleCount": 0})",
         "DefaultA.json: ItemPurses: must hold a Bear purse"},
        {"AchievementsA.json", R"({"RevokeEvent": "OnRaceLost", "Counters": []})",
         "AchievementsA.json: Counters: needs a WinInRow counter when a RevokeEvent is set"},
        {"CohortsA.json", R"({"Cohorts": [{"CohortEnum": "A", "Values": [0, 0, 1, 2]}]})",
         "CohortsA.json: Cohorts[0].Values: must be distinct mode indices"},
    };
    // Compares the entire message, so a changed wording in a loader needs a change here too. A
    // failing case does not stop the ones after it.
    for (const Case& c : cases) EXPECT_EQ(LoadError(c.file, c.text), c.message);
}

}  // namespace
