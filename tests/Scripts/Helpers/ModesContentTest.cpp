// The boot check of the race modes' authored data: the shipped files pass; each kind of fault stops with a
// message that names the file and the entry.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "FrameDriver.h"
#include "Scripts/Enum/ThrowModeEnum.h"
#include "Engine/GameObject.h"
#include "Engine/Localization/LocalizationTable.h"
#include "Engine/Log.h"
#include "Scripts/Controllers/EndLevelControllers/EndLevelController.h"
#include "Scripts/Helpers/DataServices/ModesContent.h"

namespace {

namespace DS = Assets::Scripts::Helpers::DataServices;
const std::filesystem::path kAssets = TB_ASSETS_DIR;

// An empty result means the check passed. Searching it for a message fragment finds nothing, so a
// fault that goes undetected fails the test as well.
std::string FailureOf(const std::function<void()>& check) {
    try {
        check();
    } catch (const Engine::FatalError& e) {
        return e.what();
    }
    return {};
}

TEST(ModesContent, TheShippedDataPasses) {
    const auto race = DS::LoadKeyDashPreferences(kAssets / "KeyDashPreferences.json");
    const auto obstacles = DS::LoadObstacleRunPreferences(kAssets / "ObstacleRunPreferences.json");
    // The row with Key 0 must set up at least two rivals in both modes.
    EXPECT_GE(race->Item(0)->KeyDashEnemySetupDatas().size(), 2u);
    EXPECT_GE(obstacles->Item(0)->EnemySetupData().size(), 2u);
    Engine::LocalizationTable table;
    // The text checks below mean nothing without a loaded table, so a failed load ends the test
    // here.
    ASSERT_TRUE(table.Load(kAssets / "Localization.csv"));
    EXPECT_NO_THROW(DS::CheckKeyDashTexts(table, "Localization.csv"));
    EXPECT_NO_THROW(DS::CheckObstacleTexts(table, "Localization.csv"));
}

// The window draws the throw items and the tower's bubbles by these names; a missing one is an empty frame.
TEST(ModesContent, EveryThrowItemAndTheBubbleHaveAPicture) {
    std::ifstream in(kAssets / "sprites.json");
    // A file that cannot be opened or has no "sprites" section throws here, which fails the test.
    const nlohmann::json sprites = nlohmann::json::parse(in).at("sprites");
    std::vector<std::string> names = {"Bubble"};
    // Names come from the enum's own table, so a new throw mode without a picture fails here with
    // no edit to this test. Default is skipped and needs no picture.
    for (const auto& [type, name] : Assets::Scripts::Enum::EnumNames<Assets::Scripts::Enum::ThrowModeEnum>::table)
        if (type != Assets::Scripts::Enum::ThrowModeEnum::Default) names.push_back("ModeThrow." + std::string(name));
    for (const std::string& name : names) {
        ASSERT_TRUE(sprites.contains(name)) << name;
        const std::string picture = sprites.at(name).get<std::string>();
        // A picture is text whose first byte is 0x80 or above, the start of a non-ASCII UTF-8
        // character; a plain word such as "Axe" starts with 0x41 and is rejected. The cast is
        // needed because char may be signed, and a byte such as 0xF0 would then compare as -16.
        EXPECT_TRUE(!picture.empty() && static_cast<unsigned char>(picture.front()) >= 0x80) << name << ": not a picture";
    }
}

TEST(ModesContent, TextFaultsNameTheTableAndTheKey) {
    struct Case {
        const char* csv;
        bool obstacles;
        const char* fragment;
    };
    // The Count row decides which keys must exist: Count 2 with only KeyDashMode.0 leaves
    // KeyDashMode.1 missing. In the last case Count is 5 but three texts follow, and the first
    // gap, ModeObstacle.0.3, is reported. Languages are checked separately, so an empty Russian
    // cell fails even though the English one is filled.
    const Case cases[] = {
        {"Key,Russian,English\nKeyDashMode.Count,2x,2\nKeyDashMode.0,a,a\nKeyDashMode.1,b,b\n", false,
         "\"KeyDashMode.Count\" (Russian) must hold a decimal integer, not \"2x\""},
        {"Key,Russian,English\nKeyDashMode.0,a,a\n", false, "\"KeyDashMode.Count\" is missing"},
        {"Key,Russian,English\nKeyDashMode.Count,2,2\nKeyDashMode.0,a,a\n", false, "\"KeyDashMode.1\" is missing"},
        {"Key,Russian,English\nKeyDashMode.Count,0,0\n", false, "must be at least 1"},
        {"Key,Russian,English\nModeObstacle.Count,4,4\nModeObstacle.0.0,a,a\nModeObstacle.0.1,b,b\n"
         "ModeObstacle.0.2,,c\nModeObstacle.0.3,d,d\n",
         true, "\"ModeObstacle.0.2\" (Russian) is empty"},
        {"Key,Russian,English\nModeObstacle.Count,5,5\nModeObstacle.0.0,a,a\nModeObstacle.0.1,b,b\n"
         "ModeObstacle.0.2,c,c\n",
         true, "\"ModeObstacle.0.3\" is missing"},
    };
    for (const Case& c : cases) {
        Engine::LogCapture quiet;
        Engine::LocalizationTable table;
        ASSERT_TRUE(table.LoadFromString(c.csv, "Localization.csv"));
        const std::string failure = FailureOf([&] {
            if (c.obstacles)
                DS::CheckObstacleTexts(table, "Localization.csv");
            else
                DS::CheckKeyDashTexts(table, "Localization.csv");
        });
        // The table name and the fragment are looked for separately, so the wording between them
        // may change without breaking the test.
        EXPECT_NE(failure.find("Localization.csv: "), std::string::npos) << c.csv;
        EXPECT_NE(failure.find(c.fragment), std::string::npos) << failure;
    }
}

TEST(ModesContent, LevelRowFaultsNameTheFile) {
    const auto dir = std::filesystem::temp_directory_path() / "typebattle-modes-content";
    std::filesystem::create_directories(dir);
    // Returns the path so that it can be used inside the load call. The temporary stream closes at
    // the end of its statement, so the text is on disk before the loader opens the file. Each call
    // overwrites the previous contents.
    const auto write = [&](const std::string& text) {
        std::ofstream(dir / "KeyDashPreferences.json") << text;
        return dir / "KeyDashPreferences.json";
    };
    // A row exists, but its Key is 1, and the loader insists on Key 0.
    EXPECT_NE(FailureOf([&] { (void)DS::LoadKeyDashPreferences(write(R"({"Rows": [{"Key": 1, "Name": "", "EnemySetupDatas": []}]})")); })
                  .find("KeyDashPreferences.json: Rows: needs a row with Key 0"),
              std::string::npos);
    EXPECT_NE(FailureOf([&] {
                  (void)DS::LoadKeyDashPreferences(
                      write(R"({"Rows": [{"Key": 0, "Name": "", "EnemySetupDatas": [{"TimeToWrite": -1}]}]})"));
              }).find("TimeToWrite: must not be negative"),
              std::string::npos);
    std::filesystem::remove_all(dir);

    // CheckRaceRows works on two plain counts, so no file is needed and the name serves the
    // message alone. A second count above the first is refused (1 and 2, 2 and 3), while equal
    // counts pass.
    EXPECT_NE(FailureOf([] { DS::CheckRaceRows(1, 2, "KeyDashPreferences.json"); }).find("KeyDashPreferences.json: "),
              std::string::npos);
    EXPECT_NE(FailureOf([] { DS::CheckRaceRows(2, 3, "KeyDashPreferences.json"); }).find("3 rival controllers"),
              std::string::npos);
    EXPECT_TRUE(FailureOf([] { DS::CheckRaceRows(2, 2, "KeyDashPreferences.json"); }).empty());
}

TEST(ModesContent, ARunnerWithoutAPortalRowIsNamed) {
    TestSupport::FrameDriver driver;
    auto& finish = driver.scene->CreateObject("Finish").AddComponent<Assets::Scripts::Controllers::EndLevelController>();
    auto& hero = driver.scene->CreateObject("Hero");
    auto& rival = driver.scene->CreateObject("Rival 1");
    Assets::Scripts::Controllers::PortalBucket row;
    // The key ties the row to its runner; CheckPortals looks for such a row for each runner it is
    // given.
    row.SetKey(&hero);
    row.Portal = &hero.transform();
    finish.Portals.Content().push_back(row);
    // The same single row passes for the hero alone and fails once the rival is added, so the
    // failure can come from nothing but the rival's missing row.
    EXPECT_TRUE(FailureOf([&] { DS::CheckPortals(finish, {&hero}, "KeyDash scene"); }).empty());
    EXPECT_EQ(FailureOf([&] { DS::CheckPortals(finish, {&hero, &rival}, "KeyDash scene"); }),
              "KeyDash scene: the finish \"Finish\" has no portal row for the runner \"Rival 1\"");
}

}  // namespace
