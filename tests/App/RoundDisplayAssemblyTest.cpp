// The shipped scene's round display: a race typed at a steady rate stores its speed for the mode, the top
// bar counts the round, the standings follow the racers, and the results screen shows the battle's speeds.
#include <gtest/gtest.h>

#include <algorithm>

#include <memory>

#include "App/LeaveBattleQuestion.h"
#include "App/GameApp.h"
#include "App/StorageAssembly.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/Environment.h"
#include "Engine/Rendering/VirtualCamera.h"
#include "Engine/Transform.h"
#include "Scripts/Controllers/EnvironmentControllers/KeyDashEnvironmentController.h"
#include "Scripts/Controllers/PlayerConrollers/PlayerKeyDashModelController.h"
#include "Engine/Storage/PreferenceStore.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/RectTransform.h"
#include "GameFixture.h"
#include "Engine/UI/Button.h"
#include "Scripts/Controllers/UIControllers/BaseUIPanelController.h"
#include "Scripts/Controllers/UIControllers/GameFlowPanels.h"
#include "Scripts/Data/SO/PreferencesLibrary.h"
#include "Scripts/Controllers/UIControllers/Results/ResultViewUI.h"
#include "Scripts/Controllers/UIControllers/RoundDisplay/RoundCounter.h"
#include "Scripts/Controllers/UIControllers/RoundDisplay/TextPointers.h"
#include "Scripts/Managers/LevelManagers/TypeWithObstaclesLevelManager.h"
#include "App/RoundShown.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Scripts/Controllers/UIControllers/RoundDisplay/Speedometer.h"
#include "Engine/UI/RectTransform.h"
#include "Scripts/Controllers/UIControllers/RoundDisplay/RoundStarter.h"
#include "Scripts/Managers/LocalizationManager.h"
#include "FrameDriver.h"
#include "Engine/GameObject.h"
#include "Scripts/Helpers/StatServices/StandingsServices.h"
#include "Scripts/Managers/DataManager.h"
#include "Scripts/Managers/LevelManagers/KeyDashLevelManager.h"
#include "Scripts/ResultRecorder.h"
#include "Wordloom/Scripts/Text/InputSequenceManager.h"

namespace {

namespace Enum = Assets::Scripts::Enum;
namespace Managers = Assets::Scripts::Managers;
namespace Controllers = Assets::Scripts::Controllers;
using Enum::LevelManagerEnum;
using Enum::LevelManagerEvents;
using Enum::PanelTypeEnum;

class RoundDisplay : public ::testing::Test {
protected:
    RoundDisplay() {
        f.RoundsInAuthoredOrder();
        objects = App::AssembleGame(f.scene(), f.services);
        mode = f.scene().FindFirst<Managers::KeyDashLevelManager>(true);
        // The round's own clock: from its start announcement to the player's finish.
        hear = [this](const Managers::KeyDashLevelManager::Announcer::Packer& a) {
            const double now = f.scene().time().RealtimeSinceStartup();
            if (a.Event == LevelManagerEvents::OnBattleStarted || a.Event == LevelManagerEvents::OnStartStateLoaded) {
                startedAt = now;
                letters = a.LettersCount;
            }
            if (a.Event == LevelManagerEvents::OnPlayerFinishedRound) finishedAt = now;
        };
        static_cast<Managers::KeyDashLevelManager::Announcer&>(*mode).AddOnTriggered(
            Managers::KeyDashLevelManager::Announcer::Handler::Of(hear));
        f.scene().Boot();
        f.driver.Step();
    }
    ~RoundDisplay() override { App::QuitGame(f.scene(), f.services); }

    Controllers::BaseUIPanelController& Panel(PanelTypeEnum type) { return f.Panel(type); }
    void StartBattle() { f.StartRace(); }
    void TypeRace(int framesPerCharacter) {
        for (int frame = 0; frame < 60 * 400 && finishedAt < 0; ++frame) {
            const auto& targeted = Wordloom::InputSequenceManager::TargetedSequences();
            if (frame % framesPerCharacter == 0 && !targeted.empty() && !targeted.front()->IsCompleted())
                f.driver.input.QueueText(std::u16string(1, targeted.front()->RemainingText().front()));
            f.driver.Step();
        }
        f.driver.Step(60);
    }

    AppTest::GameFixture f;
    App::GameFlowObjects objects;
    Managers::KeyDashLevelManager* mode = nullptr;
    std::function<void(const Managers::KeyDashLevelManager::Announcer::Packer&)> hear;
    // Negative means the event has not happened yet; TypeRace relies on this to keep typing.
    double startedAt = -1, finishedAt = -1;
    int letters = 0;
};

TEST_F(RoundDisplay, AWonRaceStoresLettersOverSecondsAndTheTopBarFollowsTheRound) {
    auto* economy = f.scene().FindFirst<Managers::DataManager>(true);
    auto* recorder = f.scene().FindFirst<Assets::Scripts::ResultRecorder>(true);
    auto* counter = f.scene().FindFirst<Controllers::DisplayableLevelCountUI>(true);
    auto* stats = f.scene().FindFirst<Controllers::StatsService>(true);
    ASSERT_TRUE(economy && recorder && counter && stats);
    ASSERT_NE(Engine::Camera::Main(f.scene()), nullptr);

    StartBattle();
    ASSERT_TRUE(mode->IsGamePlaying());
    EXPECT_EQ(counter->_levelText->text(), "1/4");
    auto* vcam = f.scene().FindFirst<Engine::VirtualCamera>(true);
    ASSERT_NE(vcam, nullptr);
    // The camera follows its aim, a point that runs with the hero.
    ASSERT_NE(vcam->follow.Get(), nullptr);
    EXPECT_EQ(vcam->follow.Get()->parent(), &mode->_environmentController->PlayerModel()->transform());
    for (const auto* cell : stats->Container()->Elements) EXPECT_NE(cell->Holder(), nullptr);

    TypeRace(6);  // 10 letters per second
    ASSERT_GT(finishedAt, startedAt);
    ASSERT_GT(letters, 0);
    const double speed = letters / (finishedAt - startedAt);
    EXPECT_NEAR(economy->GetMechanicsAverageSpeed(LevelManagerEnum::KeyDash), speed, 1e-3);
    ASSERT_EQ(recorder->TypeSpeeds().size(), 1u);
    EXPECT_NEAR(recorder->TypeSpeeds()[0], speed, 1e-3);

    // Lose the obstacle run by not typing, back to the menu, and the next battle's race is paced from it.
    Panel(PanelTypeEnum::Win).StartGameAction.Raise();
    for (int i = 0; i < 60 * 300 && !Panel(PanelTypeEnum::Loose).IsOpen(); ++i) f.driver.Step();
    ASSERT_TRUE(Panel(PanelTypeEnum::Loose).IsOpen());
    auto& lose = dynamic_cast<Controllers::LooseUIPanelController&>(Panel(PanelTypeEnum::Loose));
    lose._menuButton->gameObject().SetActive(true);
    ASSERT_TRUE(lose._menuButton->Click());
    auto* leave = f.scene().FindFirst<App::LeaveBattleQuestion>(true);  // asked first, in mid-battle
    ASSERT_TRUE(leave && leave->IsShown());
    ASSERT_TRUE(leave->menuButton->Click());
    f.driver.Step(60);
    StartBattle();
    ASSERT_TRUE(mode->IsGamePlaying());
    EXPECT_EQ(recorder->TypeSpeeds().size(), 0u);  // a new battle, a new list
    for (const auto& rival : f.services.keyDashPreferences->Item(0)->KeyDashEnemySetupDatas()) {
        EXPECT_GE(rival.TimeToWrite(), 1.0f / (1.05 * speed) - 1e-4);
        EXPECT_LE(rival.TimeToWrite(), 1.0f / (0.85 * speed) + 1e-4);
    }
}

// What belongs to a race shows while it runs: its runners' name tags and the standings of the top bar come with
// the race's setup and go when the player finishes, so none stays over the panels after it; another mode's
// tags stay hidden meanwhile. The wall pointer hears only the obstacle run.
TEST_F(RoundDisplay, NameTagsAndStandingsShowOnlyWhileTheirRaceRunsAndThePointerHearsOnlyTheObstacleRun) {
    auto shown = [&](const std::string& name) {
        int active = 0, all = 0;
        for (auto* label : f.scene().FindAll<Engine::Label>(true))
            if (label->gameObject().name == name) {
                ++all;
                active += label->gameObject().activeInHierarchy() ? 1 : 0;
            }
        EXPECT_EQ(all, 3) << name;  // the hero and two rivals
        return active;
    };
    auto* stats = f.scene().FindFirst<Controllers::StatsService>(true);
    auto standingsShown = [&] {
        int active = 0;
        for (const auto* cell : stats->Container()->Elements) active += cell->gameObject().activeInHierarchy() ? 1 : 0;
        return active;
    };
    EXPECT_EQ(shown("KeyDashNameTag"), 0);
    EXPECT_EQ(shown("ObstacleRunNameTag"), 0);
    EXPECT_EQ(standingsShown(), 0);

    StartBattle();
    ASSERT_TRUE(mode->IsGamePlaying());
    EXPECT_EQ(shown("KeyDashNameTag"), 3);
    EXPECT_EQ(shown("ObstacleRunNameTag"), 0);
    EXPECT_EQ(standingsShown(), 3);

    TypeRace(6);
    EXPECT_EQ(shown("KeyDashNameTag"), 0) << "none over the panel after the race";
    EXPECT_EQ(standingsShown(), 0);

    auto* pointer = f.scene().FindFirst<Controllers::PointerMover>(true);
    auto* run = f.scene().FindFirst<Managers::TypeWithObstaclesLevelManager>(true);
    ASSERT_TRUE(pointer && run);
    ASSERT_EQ(pointer->_invokers.size(), 1u);
    EXPECT_EQ(pointer->_invokers[0].Get(), run);
}

// The standings show in a round whose setup names racers, not in the throw and tower rounds (none named), and
// not once the player's round is over.
TEST(RoundShownTest, ObjectsShownWithOnlyRacersShowInTheRoundsThatNameRacers) {
    TestSupport::FrameDriver driver;
    auto& cell = driver.scene->CreateObject("Cell");
    auto& shown = driver.scene->CreateObject("Shown").AddComponent<App::RoundShown>();
    shown._objects = {&cell};
    shown._onlyWithRacers = true;
    driver.scene->Boot();
    EXPECT_FALSE(cell.activeSelf());
    App::RoundShown::Packer setup;
    setup.Event = LevelManagerEvents::OnSetupStateLoaded;
    setup.Markables = {nullptr};  // one racer named (only the count matters here)
    shown.RequireUpdate(setup);
    EXPECT_TRUE(cell.activeSelf()) << "a race";
    App::RoundShown::Packer end;
    end.Event = LevelManagerEvents::OnPlayerFinishedRound;
    shown.RequireUpdate(end);
    EXPECT_FALSE(cell.activeSelf());
    setup.Markables.clear();
    shown.RequireUpdate(setup);
    EXPECT_FALSE(cell.activeSelf()) << "a round without racers";
}

// The count-down and the hint after it read over any world: white and bold with the dark outline, in the band
// between the top bar and the strip over the keyboard, the digits big and a hint in the body size.
TEST_F(RoundDisplay, TheCountdownAndHintStandOutlinedBetweenTheTopBarAndTheStrip) {
    auto* starter = f.scene().FindFirst<Controllers::RoundStarter>(true);
    ASSERT_TRUE(starter && starter->text);
    Engine::Label& label = *starter->text;
    EXPECT_TRUE(label.outline);
    EXPECT_TRUE(label.bold);
    EXPECT_EQ(label.color, Engine::Color::White());
    for (auto* canvas : f.scene().FindAll<Engine::Canvas>(true)) canvas->screenSize = {1280, 720};  // as the window lays it out
    const auto* rect = label.gameObject().GetComponent<Engine::RectTransform>();
    constexpr float kTopBar = 96, kStripTop = 720 * 0.38f + 72;
    EXPECT_LE(rect->ScreenMax().y, 720 - kTopBar);
    EXPECT_GE(rect->ScreenMin().y, kStripTop);
    label.SetText("3");
    f.driver.Step();
    const float digit = label.fontSize;
    label.SetText(Managers::Localize(*f.services.localization, "GameScreen.Hint.TypeAndThrow"));
    f.driver.Step();
    EXPECT_GE(digit, 72);
    EXPECT_EQ(label.fontSize, 36);
}

// The standings stand in place order on screen, the leader leftmost: rivals that pull away from a player who
// does not type take the cells to the left of the player's.
TEST_F(RoundDisplay, TheStandingsCellsMoveIntoPlaceOrderWhenRivalsOvertake) {
    auto* stats = f.scene().FindFirst<Controllers::StatsService>(true);
    ASSERT_NE(stats, nullptr);
    StartBattle();
    ASSERT_TRUE(mode->IsGamePlaying());
    f.driver.Step(60 * 6);
    std::vector<Controllers::DisplayableStatsCellUI*> cells = stats->Container()->Elements;
    ASSERT_EQ(cells.size(), 3u);
    auto left = [](const Controllers::DisplayableStatsCellUI* c) { return c->gameObject().GetComponent<Engine::RectTransform>()->ScreenMin().x; };
    std::sort(cells.begin(), cells.end(), [&](auto* a, auto* b) { return left(a) < left(b); });
    for (std::size_t k = 0; k < cells.size(); ++k) EXPECT_EQ(cells[k]->_progressText->text(), std::to_string(k + 1)) << k;
    ASSERT_NE(cells.back()->Holder(), nullptr);
    EXPECT_EQ(cells.back()->Holder()->Type(), Enum::UnitType::Player);
    EXPECT_LT(left(cells[0]) + cells[0]->gameObject().GetComponent<Engine::RectTransform>()->Size().x, left(cells[1]));
}

// Both needles are drawn: the speed dial's in the top bar and the results gauge's are pictures of their own,
// pivoted at their hub, resting at 90 degrees (no speed).
TEST_F(RoundDisplay, TheSpeedDialAndTheResultsGaugeHaveNeedlesToSee) {
    auto* dial = f.scene().FindFirst<Controllers::SpeedometerViewUI>(true);
    auto* results = f.scene().FindFirst<Controllers::ResultViewUI>(true);
    ASSERT_TRUE(dial && results);
    for (Engine::Transform* needle : {dial->_arrow, results->_arrow}) {
        ASSERT_NE(needle, nullptr);
        const auto* picture = needle->gameObject().GetComponent<Engine::Image>();
        ASSERT_NE(picture, nullptr) << needle->gameObject().name;
        EXPECT_GT(picture->color.a, 0.5f);
        const auto* rect = needle->gameObject().GetComponent<Engine::RectTransform>();
        EXPECT_GT(rect->Size().x * rect->Size().y, 0);
        EXPECT_EQ(rect->pivot, (Engine::Vector2{0.5f, 0}));
        EXPECT_NEAR(needle->localEulerAngles().z, 90, 0.01f);
    }
}

}  // namespace
