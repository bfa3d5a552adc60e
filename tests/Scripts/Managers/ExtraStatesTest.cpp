// The four simple screen states: the main menu caption, the transition's package and hero, the results sound.
#include <gtest/gtest.h>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioMixer.h"
#include "Engine/Audio/AudioSource.h"
#include "Scripts/Managers/AudioManager.h"
#include "Scripts/SoundModel.h"
#include "Engine/UI/Label.h"
#include "Scripts/Controllers/PlayerConrollers/ITransitionHero.h"
#include "Scripts/Managers/ExtraStates.h"
#include "Scripts/Managers/GameFlowFixture.h"

namespace {

using namespace GameFlowTest;
using Enum::LevelManagerEvents;

// Turns each announcement into one line of text, such as "heard 1 round 0 after Default": the
// event and round as numbers, then the manager type by name. The log pointer is not checked, so it
// has to be set before the first announcement.
class StepLog final : public Corvel::DI::InterfaceDependencyInjection<LevelManagerEvents> {
public:
    std::vector<std::string>* log = nullptr;
    void RequireUpdate(const Packer& args) override {
        log->push_back("heard " + std::to_string(static_cast<int>(args.Event)) + " round " +
                       std::to_string(static_cast<int>(args.RoundInfo)) + " after " + Name(args.ManagerType));
    }
};

// Takes a snapshot of the played clips inside the start announcement, which lets a test tell a
// sound played before it from one played after it.
class Witness final : public Corvel::DI::InterfaceDependencyInjection<LevelManagerEvents> {
public:
    Engine::RecordingAudioOutput* output = nullptr;
    std::vector<std::string> playedWhenStarted;
    void RequireUpdate(const Packer& args) override {
        if (args.Event == LevelManagerEvents::OnStartStateLoaded) playedWhenStarted = output->PlayedClips();
    }
};

class FlyingHero final : public Controllers::ITransitionHero {
public:
    // Shared with the StepLog, so one list shows the order of the flight and the announcements.
    std::vector<std::string>* log = nullptr;
    void DoMove() override { log->push_back("hero flies"); }
};

struct StatesFixture {
    TestSupport::FrameDriver driver;
    Engine::LocalizationTable table;
    Data::PlayerData record;
    std::vector<std::string> log;

    StatesFixture() {
        table.LoadFromString(kTexts, "texts");
        (void)table.SetLanguage("English");
    }
    // A state with a listener and, when `withRecord`, a question answered with `record`.
    template <class T>
    T& Add(bool withRecord) {
        auto& state = driver.scene->CreateObject("State").AddComponent<T>();
        auto& listener = driver.scene->CreateObject("Listener").AddComponent<StepLog>();
        listener.log = &log;
        listener._invokers = {Engine::Ref<Engine::Component>(&state)};
        if (withRecord) {
            auto& answer = driver.scene->CreateObject("Answer").AddComponent<RecordAnswer>();
            answer.record = &record;
            answer._invokers = {Engine::Ref<Engine::Component>(&state)};
        }
        return state;
    }

    // Can be used in Add above its own definition because member function bodies are compiled as
    // if the class were already complete.
    class RecordAnswer final : public Corvel::DI::CallbackDependencyInjection<LevelManagerEvents, Engine::Component*, Data::PlayerData*> {
    public:
        Data::PlayerData* record = nullptr;
        Data::PlayerData* RequireUpdate(const Packer&) override { return record; }
    };
};

TEST(MainMenuManager, TheCaptionNamesTheBattleAboutToBePlayed) {
    StatesFixture f;
    auto& menu = f.Add<Managers::MainMenuManager>(true);
    auto& label = f.driver.scene->CreateObject("Caption").AddComponent<Engine::Label>();
    menu._battleText = &label;
    menu._localization = &f.table;
    f.driver.scene->Boot();
    // Creation comes first because it is the step that fetches the record the caption is built
    // from.
    menu.CreateLevel();
    menu.InitLevel();
    EXPECT_EQ(label.text(), "Battle 1");
    // The record is changed in place and only InitLevel is repeated: a count of 0 gave "Battle 1",
    // 1 now gives "Battle 2". The state therefore reads the live record at every setup instead of
    // a number saved at creation.
    f.record.PassedBattleCount = 1;
    menu.InitLevel();
    EXPECT_EQ(label.text(), "Battle 2");
    EXPECT_EQ(f.log.back(), "heard 1 round 0 after Default");  // and it announces the setup as the base does
}

TEST(MainMenuManager, WithoutARecordTheCaptionHasNoNumber) {
    StatesFixture f;
    auto& menu = f.Add<Managers::MainMenuManager>(false);
    auto& label = f.driver.scene->CreateObject("Caption").AddComponent<Engine::Label>();
    menu._battleText = &label;
    menu._localization = &f.table;
    f.driver.scene->Boot();
    menu.CreateLevel();
    menu.InitLevel();
    // The localized word stands alone, with neither a number nor a trailing space.
    EXPECT_EQ(label.text(), "Battle");
}

TEST(InterstitialStateManager, AVisitAnnouncesWithTheRoundAndTheModeJustPlayedThenTheHeroFlies) {
    StatesFixture f;
    auto& transition = f.Add<Managers::InterstitialStateManager>(false);
    FlyingHero hero;
    hero.log = &f.log;
    transition._playerController = &hero;
    f.driver.scene->Boot();
    // Nothing is logged by this call itself; its round and mode surface in the two later
    // announcements, while the level 7 does not appear in the log.
    transition.SendGameData(Enum::RoundInfoEnum::IntermediateRound, 7, LevelManagerEnum::TypeAndThrow);
    transition.InitLevel();
    transition.StartLevel();
    // Comparing the whole log fixes the order too: the start is announced before the hero moves.
    EXPECT_EQ(f.log, (std::vector<std::string>{"heard 1 round 1 after TypeAndThrow", "heard 4 round 1 after TypeAndThrow", "hero flies"}));
    // Without a hero the start only announces.
    transition._playerController = nullptr;
    transition.StartLevel();
    // Had the hero moved again, "hero flies" would be the last entry instead.
    EXPECT_EQ(f.log.back(), "heard 4 round 1 after TypeAndThrow");
}

TEST(ResultWindowManager, PlaysItsSoundBeforeTheStartIsHeard) {
    // Clips, output and mixer are declared outside the block so that they outlive the scene, whose
    // audio sources point at them.
    Engine::AudioClipLibrary clips;
    Engine::RecordingAudioOutput output;
    Engine::AudioMixer mixer;
    mixer.SetOutput(&output);
    {
        StatesFixture f;
        auto& results = f.Add<Managers::ResultWindowManager>(false);
        auto& audio = f.driver.scene->CreateObject("Audio").AddComponent<Managers::AudioManager>();
        auto& go = f.driver.scene->CreateObject("ResultSound");
        auto& source = go.AddComponent<Engine::AudioSource>();
        source.mixer = &mixer;
        source.clip = clips.Get("result_screen");
        auto& model = go.AddComponent<SoundModel>();
        model._audioSource = &source;
        // Ties this source to the results sound; the clip name set above is what the recording
        // output is expected to report.
        model._soundEnum = Enum::SoundEnum::Result_Screen;
        audio._soundModels = {&model};
        // The music source is given a mixer but no clip, so the results sound is the only clip
        // expected in the snapshot.
        auto& music = f.driver.scene->CreateObject("Music").AddComponent<Engine::AudioSource>();
        music.mixer = &mixer;
        audio._backMusicAudioSource = &music;
        results._audioManager = &audio;
        // The listener notes what had been played when it heard the start.
        auto& witness = f.driver.scene->CreateObject("Witness").AddComponent<Witness>();
        witness.output = &output;
        witness._invokers = {Engine::Ref<Engine::Component>(&results)};
        f.driver.scene->Boot();
        results.StartLevel();
        // If the announcement came first, the snapshot would be empty and this would fail, even
        // though the sound was played in the end.
        EXPECT_EQ(witness.playedWhenStarted, std::vector<std::string>{"result_screen"});
    }
}

}  // namespace
