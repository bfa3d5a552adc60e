// The round screens' and decorations' authored data: the shipped files load; faults name the file and field.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "Engine/Log.h"
#include "Engine/Rendering/Environment.h"
#include "Scripts/Helpers/DataServices/DisplayContent.h"

namespace {

namespace DS = Assets::Scripts::Helpers::DataServices;
namespace Enum = Assets::Scripts::Enum;
// The folder comes from a build definition, so the tests read the shipped files whatever directory
// they are run from.
const std::filesystem::path kAssets = TB_ASSETS_DIR;

// Returns the message of the fatal error, or an empty string if the check ran through. Callers
// search for a field name in the result, so a load that wrongly succeeds fails the test as well.
// Exceptions of other types pass through.
std::string FailureOf(const std::function<void()>& check) {
    try {
        check();
    } catch (const Engine::FatalError& e) {
        return e.what();
    }
    return {};
}

// The screens between rounds have a sky of their own; a typing mode has none, so that its round's colour scheme
// (applied at the round's set-up, before the game manager names the mode) is not painted over.
TEST(DisplayContent, TheShippedDataCoversEveryModeAndTheDefaultScheme) {
    // The pointers read below point into this object, so it has to outlive them.
    const auto content = DS::LoadDisplayContent(kAssets);
    for (auto mode : {Enum::LevelManagerEnum::KeyDash, Enum::LevelManagerEnum::RunWithObstacles,
                      Enum::LevelManagerEnum::TypeAndThrow, Enum::LevelManagerEnum::TowerType}) {
        EXPECT_TRUE(content->Tutorials.Has(mode)) << Enum::NameOf(mode);
        EXPECT_FALSE(content->Environments.Has(mode)) << Enum::NameOf(mode);
    }
    for (auto screen : {Enum::LevelManagerEnum::MainMenu, Enum::LevelManagerEnum::FakeLobby, Enum::LevelManagerEnum::Transition,
                        Enum::LevelManagerEnum::Results})
        EXPECT_TRUE(content->Environments.Has(screen)) << Enum::NameOf(screen);
    const auto* sky = content->Environments.Item(Enum::LevelManagerEnum::MainMenu)->SkyboxMaterial;
    // The colours are compared exactly, so each byte is divided by 255 as a float: 0x5E is 94,
    // which gives about 0.369.
    EXPECT_EQ(sky->GetColor(Engine::Environment::kSkyTopColor), (Engine::Color{0x5E / 255.0f, 0xC8 / 255.0f, 0xF2 / 255.0f, 1}));
    const auto* scheme = content->Schemes.Item(Enum::ColorScheme::Default);
    // Fatal checks here and on the count, because the lines after them dereference the scheme and
    // index its materials.
    ASSERT_NE(scheme, nullptr);
    ASSERT_EQ(scheme->Materials.size(), 7u);  // the positions SceneDressing.h names
    EXPECT_EQ(scheme->Materials[0]->floats().size(), 15u);  // a complete toon look
    EXPECT_EQ(scheme->Materials[0]->colors().size(), 6u);
    // The list and the keyed library must hold the same number of schemes, so none is missing from
    // either.
    EXPECT_EQ(content->SchemeList.size(), content->Schemes.Content().size());
    for (const auto& looks : content->CellLooks.Content()) {
        EXPECT_TRUE(looks.Persons.Has(Enum::UnitType::Player));
        EXPECT_TRUE(looks.Persons.Has(Enum::UnitType::Enemy));
    }
}

// Gives each test its own folder with correct copies of both files, so that a test spoils one and
// the reported fault can come from nowhere else. The process id keeps parallel runs apart.
// Removing the folder matters, since a plain copy_file throws when the target already exists.
struct Broken : ::testing::Test {
    Broken() : dir(std::filesystem::temp_directory_path() / ("tb_display_" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(dir);
        std::filesystem::copy_file(kAssets / "Tutorials.json", dir / "Tutorials.json");
        std::filesystem::copy_file(kAssets / "Decorations.json", dir / "Decorations.json");
    }
    ~Broken() override { std::filesystem::remove_all(dir); }
    // Replaces the whole file. The temporary stream is closed at the end of the statement, so the
    // text is on disk before the next load.
    void Write(const char* file, const std::string& text) { std::ofstream(dir / file) << text; }
    std::filesystem::path dir;
};

TEST_F(Broken, FaultsNameTheFileAndTheField) {
    // A negative delay is refused, and the message has to give the entry's index and field.
    Write("Tutorials.json", R"({"Modes": [{"Mode": "KeyDash", "HintDelay": -1, "UrgeDelay": 1, "DeactivateHint": false}]})");
    EXPECT_NE(FailureOf([&] { (void)DS::LoadDisplayContent(dir); }).find("Tutorials.json: Modes[0].HintDelay"), std::string::npos);
    // The same mode twice: the second entry is the one reported, hence index 1.
    Write("Tutorials.json", R"({"Modes": [{"Mode": "KeyDash", "HintDelay": 1, "UrgeDelay": 1, "DeactivateHint": false},
                                          {"Mode": "KeyDash", "HintDelay": 1, "UrgeDelay": 1, "DeactivateHint": false}]})");
    EXPECT_NE(FailureOf([&] { (void)DS::LoadDisplayContent(dir); }).find("Modes[1].Mode"), std::string::npos);
    // Puts the valid tutorials back, so the faults below can only stem from the decorations.
    std::filesystem::copy_file(kAssets / "Tutorials.json", dir / "Tutorials.json", std::filesystem::copy_options::overwrite_existing);

    // "blue" is not in the # form the other colours use, and the message must lead down to the
    // nested field.
    Write("Decorations.json", R"({"Modes": [{"Mode": "KeyDash", "Sky": {"Top": "blue", "Horizon": "#FFFFFF"},
                                            "Fog": {"Color": "#FFFFFF", "Height": 1}}], "Schemes": []})");
    const std::string colour = FailureOf([&] { (void)DS::LoadDisplayContent(dir); });
    EXPECT_NE(colour.find("Decorations.json: Modes[0].Sky.Top"), std::string::npos) << colour;
    // Well-formed but empty: the load still fails, because a default scheme is required.
    Write("Decorations.json", R"({"Modes": [], "Schemes": []})");
    EXPECT_NE(FailureOf([&] { (void)DS::LoadDisplayContent(dir); }).find("Default"), std::string::npos);
}

}  // namespace
