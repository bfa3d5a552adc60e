// Reading the stage's data assets: the shipped files load whole, and a damaged entry stops the game naming the
// file and the field.

#include <gtest/gtest.h>

#include <fstream>

#include "Engine/Log.h"
#include "Scripts/Helpers/DataServices/StageContent.h"

namespace {

namespace DataServices = Assets::Scripts::Helpers::DataServices;
namespace Enum = Assets::Scripts::Enum;

// The build sets the path, so the tests read the game's own asset folder whatever directory they
// are started from.
const std::filesystem::path kAssets = TB_ASSETS_DIR;

TEST(StageContentLoading, TheShippedFilesLoadWhole) {
    const auto names = DataServices::LoadNamePool(kAssets / "NamePool.json");
    // A lower bound lets names be added without touching the test. The flags below are held to the
    // exact size of the country table, because each country needs one.
    EXPECT_GE(names->_namesList.size(), 60u);
    const auto flags = DataServices::LoadCountryFlags(kAssets / "CountryFlags.json");
    EXPECT_EQ(flags->Content().size(), Enum::EnumNames<Enum::CountryType>::table.size());
    // Item() is followed as a pointer in the next check, so a missing entry must end the test
    // first.
    ASSERT_TRUE(flags->Has(Enum::CountryType::Pirates));
    EXPECT_FALSE(flags->Item(Enum::CountryType::Pirates)->CountrySprite.empty());
    const auto looks = DataServices::LoadHeroLooks(kAssets / "HeroLooks.json");
    EXPECT_EQ(looks.size(), 50u);
    EXPECT_EQ(looks.front().Hero, Enum::PersonType::Vorrik);
    // "#7B4FD6"
    EXPECT_NEAR(looks.front().Tint.r, 0x7B / 255.0f, 1e-6f);
    // Two hex digits make one channel: 7B is 123, or about 0.482 of 255, and D6 is 214, or about
    // 0.839. Checking red and blue shows that the channels are not swapped.
    EXPECT_NEAR(looks.front().Tint.b, 0xD6 / 255.0f, 1e-6f);
}

// The start of `name` picks the loader, so a new case must begin with Names, Flags or Looks. Any
// other name loads nothing and gives "no error", a text that has none of the expected fragments
// and so fails its case.
std::string LoadError(const std::string& name, const std::string& text) {
    const std::filesystem::path file = std::filesystem::path(testing::TempDir()) / name;
    std::ofstream(file) << text;
    try {
        if (name.starts_with("Names")) (void)DataServices::LoadNamePool(file);
        if (name.starts_with("Flags")) (void)DataServices::LoadCountryFlags(file);
        if (name.starts_with("Looks")) (void)DataServices::LoadHeroLooks(file);
    } catch (const Engine::FatalError& e) {
        return e.what();
    }
    return "no error";
}

TEST(StageContentLoading, ADamagedEntryNamesTheFileAndTheField) {
    // An object left open after its last comma, so that each case adds its own tint and the
    // closing brace.
    const std::string look = R"({"hero": "Vorrik", "emoji": "a", "accessory": "b", )";
    struct Case {
        const char* file;
        std::string text;
        std::vector<const char*> fragments;
    };
    // A repeated country or hero is reported at its second place, index 1, with the word "before"
    // pointing back to the first.
    const Case cases[] = {
        {"Names1.json", R"({"names": ["Fox", 7]})", {"Names1.json", "names[1]", "text"}},
        {"Names2.json", R"({"names": ["Fox", ""]})", {"names[1]", "empty"}},
        {"Names3.json", R"({"list": []})", {"Names3.json", "names"}},
        {"Flags1.json", R"({"countries": [{"country": "Atlantis", "flag": "x"}]})", {"Flags1.json", "countries[0].country", "Atlantis"}},
        {"Flags2.json", R"({"countries": [{"country": "Japan", "flag": "x"}, {"country": "Japan", "flag": "y"}]})",
         {"countries[1].country", "before"}},
        {"Flags3.json", R"({"countries": [{"country": "Japan", "flag": ""}]})", {"countries[0].flag"}},
        {"Looks1.json", "{\"heroes\": [" + look + R"("tint": "#12345"}]})", {"Looks1.json", "heroes[0].tint", "#RRGGBB"}},
        {"Looks2.json", "{\"heroes\": [" + look + R"("tint": "#12345G"}]})", {"heroes[0].tint"}},
        {"Looks3.json", "{\"heroes\": [" + look + R"("tint": "#123456"}, )" + look + R"("tint": "#123456"}]})",
         {"heroes[1].hero", "before"}},
        {"Looks4.json", R"({"heroes": [{"hero": "None", "emoji": "a", "accessory": "b", "tint": "#000000"}]})", {"heroes[0].hero"}},
        {"Looks5.json", R"({"heroes": [{"hero": "Vorrik", "emoji": "a", "tint": "#000000"}]})", {"heroes[0].accessory"}},
    };
    for (const Case& c : cases) {
        const std::string error = LoadError(c.file, c.text);
        // The full message is printed on failure, since a missing fragment alone would not show
        // what was said instead.
        for (const char* fragment : c.fragments) EXPECT_NE(error.find(fragment), std::string::npos) << c.file << ": " << error;
    }
}

}  // namespace
