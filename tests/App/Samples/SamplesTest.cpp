// The sample launcher: the --sample option, and every sample of the table assembled and run headless.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "FrameDriver.h"
#include "ScopedEnv.h"
#include "App/GameApp.h"
#include "App/Options.h"
#include "App/Samples/Samples.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioMixer.h"
#include "Engine/GameObject.h"
#include "Engine/Log.h"
#include "Engine/UI/Button.h"
#include "Wordloom/Scenes/AlienTyping/AlienUi.h"
#include "Wordloom/Scripts/Text/InputSequence.h"
#include "Wordloom/Scripts/Text/InputSequenceManager.h"
#include "Wordloom/Scripts/Util/TypingContext.h"
#include "../../Engine/StorageTestDir.h"

namespace App {
// Test names and failure lines show the sample's name, not its bytes.
void PrintTo(const SampleEntry& entry, std::ostream* out) { *out << entry.name; }
}  // namespace App

namespace {

using Wordloom::InputSequenceManager;

bool Parse(std::vector<std::string> args, App::Options& o, std::string& error) {
    args.insert(args.begin(), "typebattle");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    return App::ParseOptions(static_cast<int>(argv.size()), argv.data(), o, error);
}

TEST(SampleOption, AKnownNameIsTakenAndAnUnknownOneIsOneLineListingTheNames) {
    App::Options o;
    std::string error;
    ASSERT_TRUE(Parse({"--sample", "demo", "--headless"}, o, error)) << error;
    EXPECT_EQ(o.sample, "demo");

    App::Options bad;
    EXPECT_FALSE(Parse({"--sample", "nonesuch"}, bad, error));
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    EXPECT_NE(error.find("nonesuch"), std::string::npos) << error;
    for (const App::SampleEntry& entry : App::Samples()) EXPECT_NE(error.find(entry.name), std::string::npos) << error;

    App::Options autoplay;
    EXPECT_FALSE(Parse({"--sample", "demo", "--headless", "--autoplay", "5"}, autoplay, error));
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

TEST(SampleOption, TheHelpListsEverySampleWithItsDescription) {
    const std::string help = App::UsageText();
    for (const App::SampleEntry& entry : App::Samples()) {
        EXPECT_NE(help.find(entry.name), std::string::npos) << entry.name;
        EXPECT_NE(help.find(entry.description), std::string::npos) << entry.name;
    }
}

// What the launcher hands an assembly, over the source tree's assets.
struct Context {
    App::SampleAssets assets;
    Engine::AudioMixer mixer;
    Engine::AudioClipLibrary clips{std::filesystem::path(TB_ASSETS_DIR) / "sounds"};
    App::SampleContext context;
    explicit Context(std::filesystem::path assetsDir = TB_ASSETS_DIR) {
        context.assetsDir = std::move(assetsDir);
        context.mixer = &mixer;
        context.clips = &clips;
        context.assets = &assets;
    }
};

class SampleRunTest : public ::testing::TestWithParam<App::SampleEntry> {};

TEST_P(SampleRunTest, AssemblesRunsHeadlessAndTakesTypedCharacters) {
    const App::SampleEntry& entry = GetParam();
    // Each sample keeps its high score in a data folder of its own: the cases run side by side under ctest,
    // and a folder is held by one process at a time.
    StorageTest::TempDir data;
    TestSupport::ScopedEnv dataHome{"XDG_DATA_HOME", data.Path().string()};
    Context ctx;  // before the scene: assets outlive it
    TestSupport::FrameDriver driver;
    Wordloom::ScopedTypingContext typing{driver.scene.get()};
    entry.assemble(*driver.scene, ctx.context);
    driver.scene->Boot();
    driver.Step(300);
    ASSERT_GT(InputSequenceManager::SequenceCount(), 0) << entry.name;

    Wordloom::InputSequence* label = InputSequenceManager::Sequences().front();
    const std::u16string text = label->TextToInput();
    driver.input.QueueText(text.substr(0, 1));
    driver.Step();
    EXPECT_EQ(label->Progress(), 1) << entry.name;
    // The rest of the text: the sample puts up a next label (or text) to type.
    driver.input.QueueText(text.substr(1));
    driver.Step(60);
    EXPECT_GT(InputSequenceManager::SequenceCount(), 0) << entry.name;
}

INSTANTIATE_TEST_SUITE_P(EverySample, SampleRunTest, ::testing::ValuesIn(App::Samples().begin(), App::Samples().end()),
                         [](const ::testing::TestParamInfo<App::SampleEntry>& info) {
                             std::string name;
                             for (char c : info.param.name) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

TEST(SampleAssembly, AMissingWordListStopsWithAnErrorNamingTheFile) {
    const std::filesystem::path empty = std::filesystem::temp_directory_path() / "typebattle-samples-no-assets";
    std::filesystem::create_directories(empty);
    for (const App::SampleEntry& entry : App::Samples()) {
        Context ctx(empty);
        TestSupport::FrameDriver driver;
        Wordloom::ScopedTypingContext typing{driver.scene.get()};
        try {
            entry.assemble(*driver.scene, ctx.context);
            ADD_FAILURE() << entry.name << " assembled without its word list";
        } catch (const Engine::FatalError& e) {
            EXPECT_NE(std::string(e.what()).find(empty.string()), std::string::npos) << e.what();
        }
    }
}

// A sample as the launcher runs it: its table entry, the launcher's context with the mixer the window's sound
// device plays through, and the high score in the player's own (here a temporary) data folder.
struct LaunchedSample {
    StorageTest::TempDir data;
    TestSupport::ScopedEnv dataHome{"XDG_DATA_HOME", data.Path().string()};
    Engine::RecordingAudioOutput speaker;
    Context ctx;
    TestSupport::FrameDriver driver;
    Wordloom::ScopedTypingContext typing{driver.scene.get()};

    explicit LaunchedSample(std::string_view name) {
        ctx.mixer.SetOutput(&speaker);
        const App::SampleEntry* entry = App::FindSample(name);
        if (!entry) throw std::runtime_error("no such sample");
        entry->assemble(*driver.scene, ctx.context);
        driver.scene->Boot();
    }
    ~LaunchedSample() { driver.scene.reset(); }

    template <class F>
    bool StepUntil(F done, int frames) {
        for (int i = 0; i < frames && !done(); ++i) driver.Step();
        return done();
    }
};

TEST(SampleAsLaunched, TheAsteroidShipsLaserAndTheErrorSoundPlay) {
    LaunchedSample sample("asteroids");
    ASSERT_TRUE(sample.StepUntil([] { return InputSequenceManager::SequenceCount() == 1; }, 600));
    const std::u16string word = InputSequenceManager::Sequences().front()->TextToInput();
    ASSERT_GE(word.size(), 2u);
    sample.driver.input.QueueText(word.substr(0, 1));  // right: the ship fires
    sample.driver.Step();
    sample.driver.input.QueueText(word[1] == u'q' ? u"z" : u"q");  // wrong
    sample.driver.Step();
    EXPECT_EQ(sample.speaker.PlayedClips(), (std::vector<std::string>{"asteroid_laser", "wrong_symbol_1"}));
}

// Each "Play again" after a lost game draws new words: the first label of three games in a row.
TEST(SampleAsLaunched, TheAlienSamplesPlayAgainDrawsNewWords) {
    namespace AT = Wordloom::AlienTyping;
    LaunchedSample sample("aliens");
    std::vector<std::u16string> firstLabels;
    for (int game = 0; game < 3; ++game) {
        ASSERT_TRUE(sample.StepUntil([] { return InputSequenceManager::SequenceCount() > 0; }, 60 * 60)) << game;
        firstLabels.push_back(InputSequenceManager::Sequences().front()->TextToInput());
        auto* results = sample.driver.scene->FindFirst<AT::ResultsPanel>();
        ASSERT_NE(results, nullptr);
        ASSERT_TRUE(sample.StepUntil([&] { return results->_content->activeSelf(); }, 60 * 120)) << game;
        auto* again = results->gameObject().GetComponentInChildren<Engine::Button>();
        ASSERT_NE(again, nullptr);
        ASSERT_TRUE(again->Click());
        sample.driver.Step(3);
    }
    EXPECT_NE(firstLabels[1], firstLabels[0]);
    EXPECT_NE(firstLabels[2], firstLabels[1]);
}

TEST(SampleLauncher, RunsTheNamedSampleHeadless) {
    App::Options o;
    o.headless = true;
    o.frames = 30;
    o.sample = "overlay";
    testing::internal::CaptureStdout();
    const int code = App::RunGame(o);
    const std::string out = testing::internal::GetCapturedStdout();
    Wordloom::TypingContext::Reset();
    EXPECT_EQ(code, 0);
    EXPECT_NE(out.find("ran 30 frames headless; sample overlay"), std::string::npos) << out;
}

}  // namespace
