// The asteroid sample as assembled for the launcher: it runs headless, its asteroids come with labels,
// typing a label destroys its asteroid, a hit ends the game with the results panel, and the panel's
// restart starts a new game in the same scene.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "App/Samples/SampleAsteroidAssembly.h"
#include "Engine/GameObject.h"
#include "Engine/Log.h"
#include "Engine/Storage/PreferenceStore.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Label.h"
#include "FrameDriver.h"
#include "Wordloom/Scenes/AsteroidTyping/Asteroid.h"
#include "Wordloom/Scenes/AsteroidTyping/AsteroidGameManager.h"
#include "Wordloom/Scenes/AsteroidTyping/AsteroidSpawner.h"
#include "Wordloom/Scenes/AsteroidTyping/HighScore.h"
#include "Wordloom/Scenes/AsteroidTyping/ResultsPanel.h"
#include "Wordloom/Scripts/Text/InputSequence.h"
#include "Wordloom/Scripts/Text/InputSequenceManager.h"
#include "Wordloom/Scripts/Util/TypingContext.h"

namespace {

namespace AT = Wordloom::AsteroidTyping;
using Wordloom::InputSequenceManager;

class SampleAsteroidAssemblyTest : public ::testing::Test {
protected:
    SampleAsteroidAssemblyTest() { App::AssembleAsteroidSample(*driver.scene, TB_ASSETS_DIR, 7, &prefs); }
    ~SampleAsteroidAssemblyTest() override { driver.scene.reset(); }

    std::size_t AsteroidCount() const { return driver.scene->FindAll<AT::Asteroid>().size(); }
    AT::ResultsPanel* Results() const { return driver.scene->FindFirst<AT::ResultsPanel>(true); }
    // Steps until `done` holds or `frames` frames have passed; whether it held.
    template <class F>
    bool StepUntil(F done, int frames) {
        for (int i = 0; i < frames && !done(); ++i) driver.Step();
        return done();
    }

    TestSupport::FrameDriver driver{99};
    Wordloom::ScopedTypingContext context{driver.scene.get()};
    Engine::MemoryPreferenceStore prefs;
};

TEST_F(SampleAsteroidAssemblyTest, AsteroidsComeWithLabelsAndTypingOneDestroysItsAsteroid) {
    ASSERT_TRUE(StepUntil([&] { return AsteroidCount() == 1; }, 240));
    ASSERT_EQ(InputSequenceManager::SequenceCount(), 1);
    const std::u16string word = InputSequenceManager::Sequences()[0]->TextToInput();
    EXPECT_GE(word.size(), 4u);
    driver.input.QueueText(word);
    driver.Step();
    EXPECT_EQ(AsteroidCount(), 0u);
    EXPECT_EQ(AT::AsteroidGameManager::Instance()->Score(), static_cast<int>(word.size()));
    EXPECT_TRUE(AT::AsteroidGameManager::Instance()->IsRunning);
}

TEST_F(SampleAsteroidAssemblyTest, AHitShowsTheResultsAndRestartPlaysAgain) {
    auto* spawner = driver.scene->FindFirst<AT::AsteroidSpawner>();
    ASSERT_NE(spawner, nullptr);
    spawner->_asteroidVelocity = 6;  // a quick end
    driver.Step();
    AT::AsteroidGameManager* first = AT::AsteroidGameManager::Instance();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(StepUntil([&] { return !first->IsRunning; }, 400));
    ASSERT_TRUE(StepUntil([&] { return Results()->gameObject().activeInHierarchy(); }, 200));
    driver.Step();
    auto* text = Results()->_displayText;
    EXPECT_EQ(text->text(), "Score: 0");
    EXPECT_EQ(driver.scene->time().TimeScale(), 0);

    auto* restart = Results()->gameObject().GetComponentInChildren<Engine::Button>();
    ASSERT_NE(restart, nullptr);
    ASSERT_TRUE(restart->Click());
    driver.Step();
    AT::AsteroidGameManager* second = AT::AsteroidGameManager::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_TRUE(second->IsRunning);
    EXPECT_EQ(driver.scene->time().TimeScale(), 1);
    EXPECT_FALSE(Results()->gameObject().activeInHierarchy());
    // The old game is gone with its rocks; game time ran on through the reload, so the new spawner's first
    // interval is already over and it sends its first asteroid at once.
    auto* newSpawner = driver.scene->FindFirst<AT::AsteroidSpawner>();
    ASSERT_NE(newSpawner, spawner);
    for (AT::Asteroid* a : driver.scene->FindAll<AT::Asteroid>())
        EXPECT_EQ(a->transform().parent(), &newSpawner->transform());
    EXPECT_EQ(AsteroidCount(), 1u);
    EXPECT_EQ(InputSequenceManager::SequenceCount(), 1);
    // And the new game can be typed.
    driver.input.QueueText(InputSequenceManager::Sequences()[0]->TextToInput());
    driver.Step();
    EXPECT_EQ(AsteroidCount(), 0u);
}

// The shipped words: plain lower-case English words of 4 to 9 letters, each once, with enough different first
// letters that a screen full of rocks can keep every label's first letter its own.
TEST(SampleAsteroidAssembly, TheWordListKeepsToTheTypingRules) {
    std::ifstream in(std::filesystem::path(TB_ASSETS_DIR) / "AsteroidWords.txt");
    ASSERT_TRUE(in);
    std::set<std::string> words;
    std::set<char> initials;
    for (std::string line; std::getline(in, line);) {
        EXPECT_GE(line.size(), 4u) << line;
        EXPECT_LE(line.size(), 9u) << line;
        for (char c : line) EXPECT_TRUE(c >= 'a' && c <= 'z') << "'" << line << "'";
        EXPECT_TRUE(words.insert(line).second) << line << " twice";
        if (!line.empty()) initials.insert(line[0]);
    }
    EXPECT_GE(initials.size(), 20u);
}

TEST(SampleAsteroidAssembly, AMissingWordListIsAClearError) {
    TestSupport::FrameDriver driver;
    Wordloom::ScopedTypingContext context{driver.scene.get()};
    Engine::MemoryPreferenceStore prefs;
    const auto dir = std::filesystem::temp_directory_path() / "tb-asteroid-no-words";
    std::filesystem::create_directories(dir);
    std::filesystem::remove(dir / "AsteroidWords.txt");
    try {
        App::AssembleAsteroidSample(*driver.scene, dir, 1, &prefs);
        FAIL() << "assembled without words";
    } catch (const Engine::FatalError& e) {
        EXPECT_NE(std::string(e.what()).find("AsteroidWords.txt"), std::string::npos) << e.what();
    }
    std::ofstream(dir / "AsteroidWords.txt") << "\n  \n";
    EXPECT_THROW(App::AssembleAsteroidSample(*driver.scene, dir, 1, &prefs), Engine::FatalError);
    std::filesystem::remove_all(dir);
}

}  // namespace
