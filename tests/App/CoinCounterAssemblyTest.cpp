// The shipped scene's coin counters: the main menu's, the race's top bar's and the reward panels' show the
// saved balance from the start and follow every change of the coins; a change plays the coin sound.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "App/GameApp.h"
#include "App/StorageAssembly.h"
#include "Engine/Audio/AudioMixer.h"
#include "Engine/GameObject.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/RectTransform.h"
#include "GameFixture.h"
#include "Scripts/Managers/DataManager.h"

namespace {

namespace Managers = Assets::Scripts::Managers;

struct Game {
    AppTest::GameFixture f;
    explicit Game(const std::filesystem::path& userData) {
        f.services.userDataDir = userData;
        App::AssembleGame(f.scene(), f.services);
        f.scene().Boot();
        f.driver.Step();
    }
    ~Game() { App::QuitGame(f.scene(), f.services); }
    Managers::DataManager& data() { return *f.scene().FindFirst<Managers::DataManager>(true); }
    std::vector<Engine::Label*> Counters() {
        std::vector<Engine::Label*> counters;
        for (Engine::Label* label : f.scene().FindAll<Engine::Label>(true))
            if (label->gameObject().name == "CoinCount") counters.push_back(label);
        return counters;
    }
};

TEST(CoinCounters, ShowTheSavedBalanceAtStartAndFollowEveryChange) {
    const AppTest::TempDir userData;
    {
        Game first(userData / "data");
        for (Engine::Label* counter : first.Counters()) EXPECT_EQ(counter->text(), "0");
        first.data().AddGold(120);
    }
    Game g(userData / "data");
    const std::vector<Engine::Label*> counters = g.Counters();
    // The main menu, the race's top bar, the win panel, the chest room, the shop and the store.
    ASSERT_EQ(counters.size(), 6u);
    for (Engine::Label* counter : counters) {
        EXPECT_EQ(counter->text(), "120") << counter->transform().parent()->gameObject().name;
        EXPECT_EQ(counter->alignment, Engine::TextAlignment::Right);
    }
    g.data().AddGold(35);
    for (Engine::Label* counter : counters) EXPECT_EQ(counter->text(), "155");
}

TEST(CoinCounters, AChangeOfTheBalancePlaysTheCoinSoundAndTheBootsReannouncementDoesNot) {
    const AppTest::TempDir userData;
    Engine::RecordingAudioOutput output;
    AppTest::GameFixture f;
    f.services.userDataDir = userData / "data";
    App::AssembleGame(f.scene(), f.services);
    f.services.audioMixer->SetOutput(&output);
    f.scene().Boot();
    f.driver.Step();
    auto coinSounds = [&] {
        int n = 0;
        for (const std::string& clip : output.PlayedClips()) n += clip == "coins";
        return n;
    };
    EXPECT_EQ(coinSounds(), 0);
    f.scene().FindFirst<Managers::DataManager>(true)->AddGold(10);
    EXPECT_EQ(coinSounds(), 1);
    App::QuitGame(f.scene(), f.services);
    f.services.audioMixer->SetOutput(nullptr);
}

}  // namespace
