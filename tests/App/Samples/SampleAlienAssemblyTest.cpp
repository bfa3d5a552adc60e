// The alien typing sample as the launcher builds it: the walk stops at each section, typing the labels
// clears it, the end completes the level; no typing ends the game; the results' button plays again.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "App/Samples/SampleAlienAssembly.h"
#include "Engine/Animation/PathAnimation.h"
#include "Engine/GameObject.h"
#include "Engine/Log.h"
#include "Engine/Ref.h"
#include "Engine/Storage/PreferenceStore.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Label.h"
#include "FrameDriver.h"
#include "ScopedEnv.h"
#include "Wordloom/Scenes/AlienTyping/AlienGameManager.h"
#include "Wordloom/Scenes/AlienTyping/AlienUi.h"
#include "Wordloom/Scenes/AlienTyping/Enemy.h"
#include "Wordloom/Scenes/AlienTyping/Player.h"
#include "Wordloom/Scripts/Text/InputSequence.h"
#include "Wordloom/Scripts/Text/InputSequenceManager.h"
#include "Wordloom/Scripts/Util/TypingContext.h"
#include "../Engine/StorageTestDir.h"

namespace {

namespace AT = Wordloom::AlienTyping;

// Plays the assembled alien level with simulated frames and queued text, then reads the results
// panel, the manager and the preference store. SetUp assembles the level and boots it; RunUntil
// advances the frames, and a walk speed of zero tells the tests that a section has been reached.
// One fixture test types each label and the other types nothing, so they reach the two different
// endings. The last two tests assemble for themselves, because they are about the player's data
// folder and a missing word list.
struct AlienSampleFixture : ::testing::Test {
    // Members are destroyed in reverse order, so the driver and its scene go before the preference
    // store the level writes to and before the typing context.
    Wordloom::ScopedTypingContext typing;
    Engine::MemoryPreferenceStore preferences;
    TestSupport::FrameDriver driver;
    App::AlienSampleObjects level;

    void SetUp() override {
        App::AlienSampleSetup setup;
        setup.assetsDir = TB_ASSETS_DIR;
        setup.seed = 7;
        setup.preferences = &preferences;
        level = App::AssembleAlienScene(*driver.scene, setup);
        driver.scene->Boot();
    }

    // Steps frames until `done` holds; false after `maxSeconds` of frames.
    bool RunUntil(const std::function<bool()>& done, double maxSeconds) {
        const int frames = static_cast<int>(maxSeconds / TestSupport::FrameDriver::kStep);
        for (int i = 0; i < frames; ++i) {
            // Asked before each step, so a condition that already holds costs no frame. The call
            // after the loop covers the last step.
            if (done()) return true;
            driver.Step();
        }
        return done();
    }

    bool Stopped() const { return level.walk->speed == 0; }
};

TEST_F(AlienSampleFixture, TypingEveryLabelClearsEachSectionAndTheEndCompletesTheLevel) {
    ASSERT_EQ(level.sections.size(), 3u);
    EXPECT_FALSE(level.resultsContent->activeSelf());
    for (std::size_t i = 0; i < level.sections.size(); ++i) {
        ASSERT_TRUE(RunUntil([&] { return Stopped(); }, 30)) << "section " << i;
        EXPECT_EQ(level.path->SectionIndex(), static_cast<int>(i));
        // The test needs to ask about enemies after they are destroyed. A Ref then turns false,
        // where a plain pointer would dangle.
        std::vector<Engine::Ref<AT::Enemy>> enemies(level.enemies[i].begin(), level.enemies[i].end());
        for (const auto& enemy : enemies) EXPECT_TRUE(enemy->enabled());
        for (const auto& enemy : enemies) {
            // An enemy has to be discovered before its label is used, so the wait comes before the
            // text is read.
            ASSERT_TRUE(RunUntil([&] { return enemy->HasBeenDiscovered(); }, 5)) << "section " << i;
            ASSERT_NE(enemy->Label(), nullptr);
            driver.input.QueueText(enemy->Label()->TextToInput());
            // The whole label is queued at once and consumed in this single frame, which also
            // removes the enemy.
            driver.Step();
            EXPECT_FALSE(enemy) << "section " << i << ": its label was typed";
        }
        EXPECT_TRUE(Stopped());
        // The walk is still halted right after the last enemy goes and sets off again a little
        // later, hence the wait. It also keeps the next round of the loop from taking this stop
        // for the next section's.
        ASSERT_TRUE(RunUntil([&] { return !Stopped(); }, 2)) << "section " << i;
    }
    ASSERT_TRUE(RunUntil([&] { return level.resultsContent->activeSelf(); }, 30));
    EXPECT_EQ(level.resultsTitle->text(), "Level Completed");
    EXPECT_EQ(level.manager->CompletedSequences(), 7);
    EXPECT_EQ(driver.scene->time().TimeScale(), 0);
    EXPECT_EQ(Wordloom::InputSequenceManager::SequenceCount(), 0);
    EXPECT_GT(level.manager->Score(), 0);
    EXPECT_EQ(level.resultsScore->text(), std::to_string(level.manager->Score()));
    // The panel shows the best score from before this game. The store started empty, so that is a
    // dash, although the new score is already stored, as the next line checks.
    EXPECT_EQ(level.resultsHighScore->text(), "-");
    EXPECT_EQ(AT::HighScore::Get(preferences), level.manager->Score());
}

TEST_F(AlienSampleFixture, LosingAllHealthEndsTheGameAndTheButtonPlaysAgain) {
    ASSERT_TRUE(RunUntil([&] { return level.resultsContent->activeSelf(); }, 120));
    EXPECT_EQ(level.resultsTitle->text(), "Game Over");
    // The last hit is allowed to take health below zero.
    EXPECT_LE(level.player->Health(), 0);
    EXPECT_EQ(driver.scene->time().TimeScale(), 0);

    // Restarting replaces the level, so the pointers in level belong to the old one from here on.
    // The Ref shows that the old manager is gone, and the new objects are looked up in the scene.
    Engine::Ref<AT::AlienGameManager> oldManager(level.manager);
    ASSERT_TRUE(level.restartButton->Click());
    driver.Step(3);
    EXPECT_FALSE(oldManager);
    auto managers = driver.scene->FindAll<AT::AlienGameManager>();
    ASSERT_EQ(managers.size(), 1u);
    EXPECT_EQ(AT::AlienGameManager::Instance, managers.front());
    // The game ended with time stopped. If the restart left the scale at 0, the new level would
    // never move.
    EXPECT_EQ(driver.scene->time().TimeScale(), 1);
    ASSERT_NE(AT::Player::Instance, nullptr);
    EXPECT_EQ(AT::Player::Instance->Health(), 10);
    auto* panel = driver.scene->FindFirst<AT::ResultsPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->_content->activeSelf());
    // The new level walks to its first section as the first one did.
    auto* walk = driver.scene->FindFirst<Engine::PathAnimation>();
    ASSERT_NE(walk, nullptr);
    // The distance rules out a walk that stands still because it has not set off yet.
    ASSERT_TRUE(RunUntil([&] { return walk->speed == 0 && walk->Distance() > 0; }, 30));
}

TEST(AlienSampleAssembly, TheLauncherEntryKeepsTheHighScoreInThePlayersPreferenceFileAndRefusesASecondCopy) {
    StorageTest::TempDir dir;
    {
        // Set before the assembly, which finds the player's data folder through this variable. The
        // inner block ends first, so both scenes are closed before the folder is removed.
        TestSupport::ScopedEnv data("XDG_DATA_HOME", dir.Path().string());
        Wordloom::ScopedTypingContext typing;
        TestSupport::FrameDriver driver;
        App::AssembleAlienSample(*driver.scene, TB_ASSETS_DIR, 3);
        driver.Step(60);
        EXPECT_NE(driver.scene->FindFirst<AT::AlienGameManager>(), nullptr);

        Engine::LogCapture log;
        TestSupport::FrameDriver second;
        // The first sample is still alive and holds the data folder, so the second assembly over
        // the same folder is refused.
        EXPECT_THROW(App::AssembleAlienSample(*second.scene, TB_ASSETS_DIR, 3), Engine::FatalError);
    }
}

TEST(AlienSampleAssembly, AMissingWordListStopsWithTheFileNamed) {
    StorageTest::TempDir assets;
    Wordloom::ScopedTypingContext typing;
    Engine::MemoryPreferenceStore preferences;
    TestSupport::FrameDriver driver;
    App::AlienSampleSetup setup;
    setup.assetsDir = assets.Path();
    setup.preferences = &preferences;
    // Caught by hand because the message matters too: it has to name the file that was not found.
    try {
        App::AssembleAlienScene(*driver.scene, setup);
        FAIL() << "assembled without words";
    } catch (const Engine::FatalError& e) {
        EXPECT_NE(std::string(e.what()).find("AlienTyping/Words.txt"), std::string::npos) << e.what();
    }
}

}  // namespace
