// The whole game scene, as typebattle builds it, on the shipped assets with user folders of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "App/GameApp.h"
#include "App/StorageAssembly.h"
#include "Engine/Log.h"
#include "Engine/Scene.h"
#include "FrameDriver.h"
#include "Engine/Audio/AudioSource.h"
#include "Scripts/CohortBuilder.h"
#include "Scripts/Controllers/UIControllers/UIController.h"
#include "Engine/Platform/FakeAdsMediation.h"
#include "Scripts/Managers/AdsManager.h"
#include "Scripts/Managers/AudioManager.h"
#include "Scripts/Managers/VibrationManager.h"
#include "Scripts/Managers/DataManager.h"
#include "Scripts/Managers/LocalizationManager.h"
#include "Scripts/SoundModel.h"
#include "Wordloom/Scripts/Util/TypingContext.h"
#include "../Engine/StorageTestDir.h"
#include "GameFixture.h"

namespace {

using StorageTest::TempDir;
using AppTest::GameFixture;

// The log is captured from before assembly until after the quit, so an error from loading, waking,
// any of the stepped frames or shutdown fails the test with its own text.
TEST(GameAssembly, TheShippedGameBootsRunsAndQuitsWithoutAnError) {
    GameFixture f;
    Engine::LogCapture log;
    App::AssembleGame(f.scene(), f.services);
    f.scene().Boot();
    f.driver.Step(600);

    EXPECT_NE(f.scene().FindFirst<Assets::Scripts::Managers::DataManager>(), nullptr);
    EXPECT_NE(f.scene().FindFirst<Assets::Scripts::Managers::LocalizationManager>(), nullptr);
    EXPECT_NE(f.scene().FindFirst<Assets::Scripts::Controllers::UIController>(), nullptr);
    // An authoring tool: in the game it would add 24 cohorts lettered A to the shipped library at every start.
    EXPECT_EQ(f.scene().FindFirst<Assets::Scripts::CohortBuilder>(), nullptr);

    // The quit comes before the lines are read, so whatever it logs is checked as well.
    App::QuitGame(f.scene(), f.services);
    // A missing localization key, sound or data field would have been logged as an error on the way.
    for (const auto& line : log.Lines()) {
        // The filter goes by the text alone: a line containing " --- " is skipped whatever its
        // level, so an error that this loop is to catch must not contain that sequence.
        if (AppTest::IsSpeedDiagnostic(line.text)) continue;
        EXPECT_NE(line.level, Engine::LogLevel::Error) << line.text;
    }
}

TEST(GameAssembly, TheShippedSoundTableHasAClipForEverySoundAndTrack) {
    using namespace Assets::Scripts;
    GameFixture f;
    App::AssembleGame(f.scene(), f.services);
    f.scene().Boot();
    auto* audio = f.scene().FindFirst<Managers::AudioManager>();
    ASSERT_NE(audio, nullptr);
    // The enum's name table drives the loop, so a sound added to that table needs an authored
    // model before this passes, with no change here. Null models are skipped, and the first model
    // of a type is the one whose clip is checked.
    for (const auto& [sound, name] : Enum::EnumNames<Enum::SoundEnum>::table) {
        const auto it = std::find_if(audio->_soundModels.begin(), audio->_soundModels.end(),
                                     [sound = sound](const SoundModel* m) { return m && m->SoundType() == sound; });
        // This has to be an ASSERT: the next line dereferences the iterator, which must not be the
        // end.
        ASSERT_NE(it, audio->_soundModels.end()) << name;
        EXPECT_NE((*it)->_audioSource->clip, nullptr) << name;
    }
    // A track passes only if one and the same model has both the track and a clip; a model listed
    // without its clip counts as missing.
    for (const auto& [track, name] : Enum::EnumNames<Enum::BackSoundEnum>::table) {
        const bool listed = std::any_of(audio->_backMusicModels.begin(), audio->_backMusicModels.end(),
                                        [track = track](const BackMusicModel& m) { return m.BackSoundEnum() == track && m.BackMusicClip(); });
        EXPECT_TRUE(listed) << name;
    }
    for (const auto* list : {&audio->_bubbleBlowSoundModels, &audio->_wrongInputSoundModels, &audio->_hitSoundModels,
                             &audio->_wallCrashSoundModels})
        EXPECT_FALSE(list->empty());
    EXPECT_NE(audio->_buttonClickModel, nullptr);
}

// The advertising manager is one of the achievement manager's publishers: a watched video is counted (and
// the bonus hero it unlocks can be had).
TEST(GameAssembly, AWatchedRewardedVideoCountsTowardsItsAchievement) {
    GameFixture f;
    App::AssembleGame(f.scene(), f.services);
    f.scene().Boot();
    // The casts give null if the assembly chose other implementations, and the ASSERT below then
    // ends the test before the pointers are used.
    auto* app = dynamic_cast<Engine::FakeApplication*>(f.services.application.get());
    auto* mediation = dynamic_cast<Engine::FakeAdsMediation*>(f.services.ads.get());
    auto* ads = f.scene().FindFirst<Assets::Scripts::Managers::AdsManager>();
    ASSERT_TRUE(app && mediation && ads);
    app->reachability = Engine::InternetReachability::ReachableViaLocalAreaNetwork;
    mediation->rewardedReady = true;
    // The key is spelled out here, so renaming the stored counter fails this test instead of
    // silently starting the count again from zero.
    const char* counter = "AchievementCounter_OnAdvertisementWatched";
    // The fixture's own empty user folder gives the zero start, so the 1 expected at the end
    // stands for exactly one counted video.
    ASSERT_EQ(f.services.prefs->GetInt(counter, 0), 0);

    bool watched = false;
    // The callback holds a reference to a local, so the video has to be completed while this test
    // body is still running.
    ads->ShowRewardVideo([&watched](bool result) { watched = result; }, true, false);
    mediation->CompleteRewardedVideo();
    f.driver.Step(2);

    EXPECT_TRUE(watched);
    EXPECT_EQ(f.services.prefs->GetInt(counter, 0), 1);
}

TEST(GameAssembly, AMalformedDataAssetStopsTheGameNamingTheFile) {
    TempDir assets;
    // The damage is done to a full copy, which leaves the shipped folder untouched for the other
    // tests and makes the edited file the only difference from a loadable set.
    std::filesystem::copy(TB_ASSETS_DIR, assets.Path(), std::filesystem::copy_options::recursive);
    // The temporary stream closes at the end of this statement, so the cut-off JSON is on disk
    // before the assembly reads it.
    std::ofstream(assets / "HeroesCat.json", std::ios::trunc) << "{ \"Items\": [ { \"Person\": ";

    GameFixture f(assets.Path());
    Engine::LogCapture quiet;
    try {
        // Only FatalError is caught below; an exception of another type leaves the test body and
        // is reported by GoogleTest as a failure.
        App::AssembleGame(f.scene(), f.services);
        FAIL() << "a truncated catalogue must not load";
    } catch (const Engine::FatalError& e) {
        EXPECT_NE(std::string(e.what()).find("HeroesCat.json"), std::string::npos) << e.what();
    }
}

// The vibration gate gets the haptics service only once the scene wakes: an assembly that throws half-way
// leaves it no pointer to a service that is about to go.
TEST(GameAssembly, TheVibrationGateGetsTheHapticsOnlyFromASceneThatWasAssembled) {
    using Assets::Scripts::Managers::VibrationManager;
    // The gate is static and outlives each fixture, so it is reset here against earlier tests and
    // again at the end, when the second fixture's haptics are already destroyed.
    VibrationManager::Reset();
    {
        TempDir assets;
        std::filesystem::copy(TB_ASSETS_DIR, assets.Path(), std::filesystem::copy_options::recursive);
        std::ofstream(assets / "sounds.json", std::ios::trunc) << "{}";  // read inside the services' assembly
        GameFixture f(assets.Path());
        Engine::LogCapture quiet;
        EXPECT_THROW(App::AssembleGame(f.scene(), f.services), Engine::FatalError);
        VibrationManager::StartVibration(Engine::HapticType::Success);
        // The fixture owns the services, so the haptics made before the throw can still be
        // inspected; a null here would mean the assembly failed too early to test the half-way
        // case.
        auto* haptics = dynamic_cast<Engine::FakeHaptics*>(f.services.haptics.get());
        ASSERT_NE(haptics, nullptr);
        EXPECT_TRUE(haptics->Requested().empty());
    }
    {
        GameFixture f;
        App::AssembleGame(f.scene(), f.services);
        // Boot is the step that the first block never reached; after it the same static call
        // arrives at the service exactly once.
        f.scene().Boot();
        VibrationManager::StartVibration(Engine::HapticType::Success);
        auto* haptics = dynamic_cast<Engine::FakeHaptics*>(f.services.haptics.get());
        ASSERT_NE(haptics, nullptr);
        EXPECT_EQ(haptics->Requested().size(), 1u);
    }
    VibrationManager::Reset();
}

// A damaged sound table stops the game with the file and the field, never with a stray parser exception.
TEST(GameAssembly, AMalformedSoundTableStopsTheGameNamingTheFileAndField) {
    struct Case {
        const char* json;
        const char* field;
    };
    // Field paths count entries from zero, so "sounds[0].variants" is the first sound's field.
    // "Coins" is a known sound, which lets the later cases get past the name check that "Nope"
    // fails.
    const Case cases[] = {
        {R"({"music": []})", "sounds"},
        {R"({"sounds": [{"sound": "Nope", "clip": "x"}], "music": []})", "sounds[0].sound"},
        {R"({"sounds": [{"sound": "Coins", "clip": ""}], "music": []})", "sounds[0].clip"},
        {R"({"sounds": [{"sound": "Coins", "clip": "x", "variants": 3}], "music": []})", "sounds[0].variants"},
        {R"({"sounds": [{"sound": "Coins", "clip": "x", "variants": "odd"}], "music": []})", "sounds[0].variants"},
        {R"({"sounds": [], "music": [{"track": "Nope", "clip": "x"}]})", "music[0].track"},
    };
    for (const Case& c : cases) {
        // Each case gets new assets and a new fixture, so nothing from a half-finished assembly
        // reaches the next one.
        TempDir assets;
        std::filesystem::copy(TB_ASSETS_DIR, assets.Path(), std::filesystem::copy_options::recursive);
        std::ofstream(assets / "sounds.json", std::ios::trunc) << c.json;
        GameFixture f(assets.Path());
        Engine::LogCapture quiet;
        try {
            App::AssembleGame(f.scene(), f.services);
            // ADD_FAILURE does not return as FAIL would, so the remaining cases still run.
            ADD_FAILURE() << c.json << " must not load";
        } catch (const Engine::FatalError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("sounds.json"), std::string::npos) << what;
            EXPECT_NE(what.find(c.field), std::string::npos) << what;
        }
    }
}

// Cohorts refer to modes by index, so changing a mode in GameFlow.json makes Cohorts.json the file
// at fault. TowerType is modes[3]; cohort B with the values 0, 1, 3, 2 would now play WordOrder as
// its third round. The refusal comes from AssembleGame, before Boot is called.
TEST(GameAssembly, ACohortThroughTheWordOrderModeIsRefusedAtBoot) {
    TempDir assets;
    std::filesystem::copy(TB_ASSETS_DIR, assets.Path(), std::filesystem::copy_options::recursive);
    std::string flow;
    {
        // The inner scope closes the reader before the same file is truncated and rewritten.
        std::ifstream in(assets / "GameFlow.json");
        flow.assign(std::istreambuf_iterator<char>(in), {});
    }
    const std::string tower = "\"mode\": \"TowerType\"";
    // The search needs this exact spacing, so a reformatted GameFlow.json stops here instead of
    // passing an unchanged flow to the assembly.
    ASSERT_NE(flow.find(tower), std::string::npos);
    flow.replace(flow.find(tower), tower.size(), "\"mode\": \"WordOrder\"");
    std::ofstream(assets / "GameFlow.json", std::ios::trunc) << flow;
    GameFixture f(assets.Path());
    Engine::LogCapture quiet;
    try {
        App::AssembleGame(f.scene(), f.services);
        ADD_FAILURE() << "a battle through WordOrder would never end";
    } catch (const Engine::FatalError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("Cohorts.json"), std::string::npos) << what;
        EXPECT_NE(what.find("WordOrder"), std::string::npos) << what;
    }
}

}  // namespace
