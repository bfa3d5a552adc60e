// Every cohort of the shipped library plays its battle through the shipped scene (a new player draws it): the harness taps through
// the screens and types from the scripted input, and the four modes come in the cohort's order and are won.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "App/Autoplay.h"
#include "App/GameApp.h"
#include "App/StorageAssembly.h"
#include "Engine/Log.h"
#include "GameFixture.h"
#include "Scripts/Data/SO/CohortLibrarySO.h"
#include "Scripts/Managers/BaseMechanicManager.h"
#include "Scripts/Managers/GameManager.h"

namespace {

namespace Enum = Assets::Scripts::Enum;
namespace Managers = Assets::Scripts::Managers;
using AppTest::TempDir;

// A file that cannot be opened gives an empty string, not an error.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The assets with a cohort library of one cohort, so that a new player draws it.
void UseCohort(const TempDir& assets, const std::string& letter, const std::vector<int>& values) {
    // The whole folder is copied first, so everything but the cohort library stays as shipped.
    std::filesystem::copy(TB_ASSETS_DIR, assets.Path(), std::filesystem::copy_options::recursive);
    std::string list;
    for (int v : values) list += (list.empty() ? "" : ", ") + std::to_string(v);
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // game reads it.
    std::ofstream(assets / "Cohorts.json", std::ios::trunc)
        << "{\"Cohorts\": [{\"CohortEnum\": \"" << letter << "\", \"Values\": [" << list << "]}]}";
}

TEST(CohortBattles, EveryCohortOrderOfTheShippedLibraryIsPlayedThroughAndWon) {
    App::GameFlowContent flow = App::LoadGameFlowContent(TB_ASSETS_DIR);
    const std::string cohorts = ReadAll(std::filesystem::path(TB_ASSETS_DIR) / "Cohorts.json");
    std::vector<std::pair<std::string, std::vector<int>>> orders;
    for (std::size_t at = cohorts.find("\"CohortEnum\": \""); at != std::string::npos; at = cohorts.find("\"CohortEnum\": \"", at + 1)) {
        // 15 is the length of the search text, including the value's opening quote, so start is
        // the first character of the letter. The match needs exactly one space after the colon.
        const std::size_t start = at + 15;
        const std::string letter = cohorts.substr(start, cohorts.find('"', start) - start);
        const std::size_t open = cohorts.find('[', start);
        std::vector<int> values;
        // Each digit becomes a value of its own: "[2, 0, 1]" gives 2, 0, 1, while a 12 would be
        // read as 1 and 2. Cohort values must therefore stay below 10.
        for (std::size_t i = open + 1; cohorts[i] != ']'; ++i)
            if (cohorts[i] >= '0' && cohorts[i] <= '9') values.push_back(cohorts[i] - '0');
        orders.emplace_back(letter, values);
    }
    // Stops here if the scan missed entries; with an empty list the loop below would pass without
    // playing anything.
    ASSERT_EQ(orders.size(), 24u);

    for (const auto& [letter, values] : orders) {
        SCOPED_TRACE("cohort " + letter);
        TempDir assets;
        UseCohort(assets, letter, values);
        // Built after UseCohort has written the library, and declared after assets so that the
        // folder outlives the fixture.
        AppTest::GameFixture f(assets.Path());
        App::GameFlowObjects objects = App::AssembleGame(f.scene(), f.services);
        std::vector<Engine::Subscription> ends;
        std::vector<Enum::LevelManagerEnum> played;
        for (Managers::BaseMechanicManager* mode : f.scene().FindAll<Managers::BaseMechanicManager>(true)) {
            const Enum::LevelManagerEnum type = mode->LevelManagerType();
            if (type != Enum::LevelManagerEnum::KeyDash && type != Enum::LevelManagerEnum::RunWithObstacles &&
                type != Enum::LevelManagerEnum::TypeAndThrow && type != Enum::LevelManagerEnum::TowerType)
                continue;
            // Connected before Boot, so no end of a mode is missed. type is captured by value
            // because it is local to this iteration; a loss adds nothing to played.
            ends.push_back(mode->EndGameAction.Connect([&played, type](bool won) {
                if (won) played.push_back(type);
            }));
        }
        f.scene().Boot();
        f.driver.Step();
        // The player's output goes to a temporary file that disappears when it is closed.
        std::FILE* out = std::tmpfile();
        ASSERT_NE(out, nullptr);
        {
            // The inner scope destroys the player before fclose, so it never holds a closed file.
            App::Autoplayer player(f.scene(), *objects.gameManager, f.driver.input, 12.0f, 0.0f, 7, out);
            // Ends at the fourth win or after 60 * 300 = 18000 frames, so a stuck battle fails the
            // comparison below instead of running forever.
            for (int frame = 0; frame < 60 * 300 && played.size() < 4; ++frame) {
                player.BeforeFrame(TestSupport::FrameDriver::kStep);
                f.driver.Step();
                player.AfterFrame();
            }
        }
        std::fclose(out);
        std::vector<Enum::LevelManagerEnum> expected;
        // A cohort value is an index into flow.modes: values 2, 0 expect the state of modes[2],
        // then that of modes[0].
        for (int v : values) expected.push_back(flow.modes[static_cast<std::size_t>(v)].state);
        EXPECT_EQ(played, expected);
        App::QuitGame(f.scene(), f.services);
    }
}

}  // namespace
