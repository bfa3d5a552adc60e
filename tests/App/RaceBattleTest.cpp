// The shipped scene plays KeyDash rounds end to end: a battle started from the menu, the text typed by a
// scripted typist at a steady rate, the race run on physics, and the game manager taking the result.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

#include "App/Autoplay.h"
#include "App/GameApp.h"
#include <cstdio>
#include "App/StorageAssembly.h"
#include "Engine/Storage/PreferenceStore.h"
#include "GameFixture.h"
#include "Scripts/Models/Bubbles/BubbleModel.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Animation/Animator.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Label.h"
#include "Scripts/Controllers/EnvironmentControllers/KeyDashEnvironmentController.h"
#include "Scripts/Controllers/PlayerConrollers/HeroControllers.h"
#include "Scripts/Controllers/PlayerConrollers/PlayerKeyDashModelController.h"
#include "Scripts/Controllers/UIControllers/BaseUIPanelController.h"
#include "Scripts/Helpers/PoolServices/PersonPool.h"
#include "Scripts/Helpers/PoolServices/ControllablePersonReceiver.h"
#include "Scripts/Managers/DataManager.h"
#include "Wordloom/Scripts/Text/InputSequence.h"
#include "Wordloom/Scripts/Text/InputSequenceDisplay.h"
#include "Scripts/Controllers/UIControllers/UIController.h"
#include "Scripts/Managers/GameManager.h"
#include "Scripts/Managers/LevelManagers/KeyDashLevelManager.h"
#include "Scripts/Managers/LevelManagers/TowerTypeLevelManager.h"
#include "Scripts/Managers/LevelManagers/TypeAndThrowLevelManager.h"
#include "Scripts/Managers/LevelManagers/TypeWithObstaclesLevelManager.h"
#include "Wordloom/Scripts/Text/InputSequenceManager.h"

namespace {

namespace Enum = Assets::Scripts::Enum;
namespace Managers = Assets::Scripts::Managers;
namespace Controllers = Assets::Scripts::Controllers;
using Enum::GameManagerEvents;
using Enum::LevelManagerEnum;
using Enum::PanelTypeEnum;

class RaceBattle : public ::testing::Test {
protected:
    RaceBattle() {
        f.RoundsInAuthoredOrder();
        objects = App::AssembleGame(f.scene(), f.services);
        mode = f.scene().FindFirst<Managers::KeyDashLevelManager>(true);
        ends = mode->EndGameAction.Connect([this](bool won) { results.push_back(won); });
        obstacles = f.scene().FindFirst<Managers::TypeWithObstaclesLevelManager>(true);
        obstacleEnds = obstacles->EndGameAction.Connect([this](bool won) { results.push_back(won); });
        throwEnds = f.scene().FindFirst<Managers::TypeAndThrowLevelManager>(true)->EndGameAction.Connect(
            [this](bool won) { results.push_back(won); });
        towerEnds = f.scene().FindFirst<Managers::TowerTypeLevelManager>(true)->EndGameAction.Connect(
            [this](bool won) { results.push_back(won); });
        hear = [this](const Managers::GameManager::Publisher<GameManagerEvents>::Packer& a) { announced.push_back(a.Event); };
        static_cast<Corvel::EventSystems::Publisher<GameManagerEvents>&>(*objects.gameManager)
            .AddOnTriggered(Corvel::EventSystems::Publisher<GameManagerEvents>::Handler::Of(hear));
        f.scene().Boot();
        f.driver.Step();
    }
    ~RaceBattle() override { App::QuitGame(f.scene(), f.services); }

    Controllers::BaseUIPanelController& Panel(PanelTypeEnum type) { return f.Panel(type); }

    // Taps start on the menu and lets the lobby start the round by itself.
    void StartBattle() { f.StartRace(); }

    // Types the text being typed, one character every `framesPerCharacter` frames, until a round is decided.
    void TypeRace(int framesPerCharacter, int maxFrames = 60 * 400) {
        const std::size_t decided = results.size();
        for (int frame = 0; frame < maxFrames && results.size() == decided; ++frame) {
            const auto& targeted = Wordloom::InputSequenceManager::TargetedSequences();
            if (frame % framesPerCharacter == 0 && !targeted.empty() && !targeted.front()->IsCompleted())
                f.driver.input.QueueText(std::u16string(1, targeted.front()->RemainingText().front()));
            f.driver.Step();
        }
        f.driver.Step(120);
    }

    AppTest::GameFixture f;
    App::GameFlowObjects objects;
    Managers::KeyDashLevelManager* mode = nullptr;
    Managers::TypeWithObstaclesLevelManager* obstacles = nullptr;
    Engine::Subscription obstacleEnds;
    Engine::Subscription throwEnds;
    Engine::Subscription towerEnds;
    std::vector<bool> results;
    std::vector<GameManagerEvents> announced;
    std::function<void(const Managers::GameManager::Publisher<GameManagerEvents>::Packer&)> hear;
    Engine::Subscription ends;
};

TEST_F(RaceBattle, ASteadyTypistWinsTheRoundAndTheTransitionOpens) {
    StartBattle();
    ASSERT_TRUE(mode->IsGamePlaying());
    // The rivals' pace comes from the stored 2.0 letters per second.
    for (const auto& rival : f.services.keyDashPreferences->Item(0)->KeyDashEnemySetupDatas()) {
        EXPECT_GE(rival.TimeToWrite(), 1.0f / 2.1f - 1e-5f);
        EXPECT_LE(rival.TimeToWrite(), 1.0f / 1.7f + 1e-5f);
    }
    TypeRace(6);  // 10 letters per second
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(objects.gameManager->CurrentRound(), 2);
    EXPECT_TRUE(Panel(PanelTypeEnum::Win).IsOpen());
    EXPECT_EQ(std::count(announced.begin(), announced.end(), GameManagerEvents::OnLevelComplete), 1);
}

// Round 2 of the battle is the obstacle run: its four words typed break the walls and win it as well.
TEST_F(RaceBattle, TheNextRoundIsTheObstacleRunAndASteadyTypistWinsItToo) {
    StartBattle();
    TypeRace(6);
    ASSERT_EQ(results, std::vector<bool>{true});
    Panel(PanelTypeEnum::Win).StartGameAction.Raise();
    EXPECT_EQ(objects.gameManager->CurrentLevelManager(), LevelManagerEnum::RunWithObstacles);
    f.driver.StepSeconds(3.1);
    ASSERT_TRUE(obstacles->IsGamePlaying());
    TypeRace(6);
    EXPECT_EQ(results, (std::vector<bool>{true, true}));
    EXPECT_EQ(objects.gameManager->CurrentRound(), 3);
    EXPECT_TRUE(Panel(PanelTypeEnum::Win).IsOpen());
}

// The player's chosen hero stands on the menu, runs the race as a pooled model with the runners' animations,
// and the typing strip shows the race's text with the typed part growing; the strip is hidden outside play.
TEST_F(RaceBattle, TheRaceHeroIsThePooledChosenHeroAndTheStripShowsTheText) {
    auto* pool = f.scene().FindFirst<Assets::Scripts::Helpers::PoolServices::PersonPool>(true);
    const Enum::PersonType chosen = f.scene().FindFirst<Managers::DataManager>(true)->PlayerData().ActualSkin;
    Engine::Transform* chosenModel = pool->_poolLibrary.Item(chosen)->PoolObject.Get();
    auto* menuHero = f.scene().FindFirst<Controllers::MainMenuPlayerController>(true);
    ASSERT_NE(menuHero, nullptr);
    EXPECT_EQ(chosenModel->parent(), &menuHero->transform());
    EXPECT_TRUE(chosenModel->gameObject().activeInHierarchy());
    const auto& strip = objects.typingUi;
    EXPECT_FALSE(strip.stripCanvas->enabled());

    StartBattle();
    ASSERT_TRUE(mode->IsGamePlaying());
    auto* runner = mode->_environmentController->PlayerModel();
    EXPECT_EQ(chosenModel->parent(), &runner->transform());
    auto* animator = chosenModel->gameObject().GetComponent<Engine::Animator>();
    EXPECT_EQ(runner->_playerAnimator, animator);
    EXPECT_EQ(animator->controller, f.services.heroRunnerController.get());
    for (auto* rival : f.scene().FindAll<Controllers::KeyDashEnemyModelController>(true)) {
        int pooled = 0;
        for (int i = 0; i < rival->transform().childCount(); ++i) pooled += pool->IsInUse(rival->transform().GetChild(i)) ? 1 : 0;
        EXPECT_EQ(pooled, 1) << rival->gameObject().name;
        EXPECT_EQ(rival->_playerAnimator->controller, f.services.heroRunnerController.get());
    }
    // The name tag over the hero holds the player's name; the rivals' tags hold names too.
    const std::string& playerName = f.scene().FindFirst<Managers::DataManager>(true)->PlayerData().Name;
    int tags = 0;
    for (auto* label : f.scene().FindAll<Engine::Label>(true)) {
        if (label->gameObject().name != "KeyDashNameTag") continue;
        ++tags;
        if (label->transform().parent() == &runner->transform())
            EXPECT_EQ(label->text(), playerName);
        else
            EXPECT_FALSE(label->text().empty());
    }
    EXPECT_EQ(tags, 3);

    const std::u16string& text = mode->_inputSequences.front()->TextToInput();
    f.driver.Step();
    EXPECT_TRUE(strip.stripCanvas->enabled());
    // The strip holds the text's first words (as many as fit on its line), each typed character at once.
    const std::u16string shown = strip.stripSequence->TextToInput();
    ASSERT_GT(shown.size(), 5u);
    EXPECT_TRUE(text.starts_with(shown));
    EXPECT_EQ(strip.stripLabel->text(), strip.stripDisplay->NormalMarkup(shown, 0));
    for (int typed = 1; typed <= 5; ++typed) {
        f.driver.input.QueueText(std::u16string(1, text[static_cast<std::size_t>(typed - 1)]));
        f.driver.Step();
        EXPECT_EQ(strip.stripSequence->Progress(), typed);
        EXPECT_EQ(strip.stripSequence->CompletedText(), text.substr(0, static_cast<std::size_t>(typed)));
        EXPECT_EQ(strip.stripLabel->text(), strip.stripDisplay->NormalMarkup(shown, typed));
    }
    TypeRace(6);
    ASSERT_EQ(results, std::vector<bool>{true});
    EXPECT_FALSE(strip.stripCanvas->enabled());

    // Between rounds the chosen hero is back on stage and flies.
    auto* transitionHero = f.scene().FindFirst<Controllers::TransitionPlayerController>(true);
    ASSERT_NE(transitionHero, nullptr);
    EXPECT_EQ(chosenModel->parent(), &transitionHero->transform());
    EXPECT_EQ(transitionHero->_playerAnimator, animator);
    EXPECT_EQ(animator->CurrentStateName(), "Flying");
}

TEST_F(RaceBattle, ASlowTypistLosesAndTheLosePanelOpensOnce) {
    StartBattle();
    TypeRace(60 * 3);  // a letter every 3 seconds: the rivals cross first
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_TRUE(Panel(PanelTypeEnum::Loose).IsOpen());
    EXPECT_EQ(std::count(announced.begin(), announced.end(), GameManagerEvents::OnLevelFailured), 1);
    f.driver.Step(600);
    EXPECT_EQ(results, std::vector<bool>{false});
}

// The headless harness taps through the screens and types by itself: with the race first, it wins the first
// two rounds at 8 letters per second (a few keys wrong on purpose) and says so.
TEST_F(RaceBattle, TheAutoplayHarnessPlaysTheFirstRoundsByItself) {
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    App::Autoplayer player(f.scene(), *objects.gameManager, f.driver.input, 8.0f, 0.05f, 7, out);
    for (int frame = 0; frame < 60 * 120 && results.size() < 2; ++frame) {
        player.BeforeFrame(TestSupport::FrameDriver::kStep);
        f.driver.Step();
        player.AfterFrame();
    }
    EXPECT_EQ(results, (std::vector<bool>{true, true}));
    std::rewind(out);
    std::string printed;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, out)) printed += buffer;
    std::fclose(out);
    EXPECT_NE(printed.find("screen Lobby"), std::string::npos) << printed;
    EXPECT_NE(printed.find("screen Game (KeyDash)"), std::string::npos) << printed;
    EXPECT_NE(printed.find("screen Game (RunWithObstacles)"), std::string::npos) << printed;
    EXPECT_NE(printed.find("round 1 won"), std::string::npos) << printed;
}

// A whole battle of the four modes in authored order, played by the harness from the scripted input: every
// round won, the battle won, and the results screen reached.
TEST_F(RaceBattle, TheAutoplayHarnessPlaysAWholeBattleOfTheFourModes) {
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    App::Autoplayer player(f.scene(), *objects.gameManager, f.driver.input, 8.0f, 0.05f, 7, out);
    // Every mode shows the text being typed on the strip, and the pooled chosen hero plays in it.
    auto* pool = f.scene().FindFirst<Assets::Scripts::Helpers::PoolServices::PersonPool>(true);
    const Enum::PersonType chosen = f.scene().FindFirst<Managers::DataManager>(true)->PlayerData().ActualSkin;
    Engine::Transform* chosenModel = pool->_poolLibrary.Item(chosen)->PoolObject.Get();
    const Engine::Transform* menuStage = chosenModel->parent();
    std::map<LevelManagerEnum, bool> stripShown, heroDressed;
    for (int frame = 0; frame < 60 * 400 && results.size() < 4; ++frame) {
        player.BeforeFrame(TestSupport::FrameDriver::kStep);
        f.driver.Step();
        player.AfterFrame();
        const auto& targeted = Wordloom::InputSequenceManager::TargetedSequences();
        if (objects.gameManager->CurrentLevelManager() == LevelManagerEnum::MainMenu || targeted.empty()) continue;
        const LevelManagerEnum now = objects.gameManager->CurrentLevelManager();
        const auto& strip = objects.typingUi;
        // A long text is shown as the part of it around the due character.
        const std::u16string& shown = strip.stripSequence->TextToInput();
        stripShown[now] = stripShown[now] || (strip.stripCanvas->enabled() && !shown.empty() &&
                                              targeted.front()->TextToInput().find(shown) != std::u16string::npos);
        heroDressed[now] = heroDressed[now] || (chosenModel->parent() != menuStage && chosenModel->gameObject().activeInHierarchy());
    }
    EXPECT_EQ(results, (std::vector<bool>{true, true, true, true}));
    for (LevelManagerEnum m : {LevelManagerEnum::KeyDash, LevelManagerEnum::RunWithObstacles, LevelManagerEnum::TypeAndThrow,
                               LevelManagerEnum::TowerType}) {
        EXPECT_TRUE(stripShown[m]) << Enum::NameOf(m);
        EXPECT_TRUE(heroDressed[m]) << Enum::NameOf(m);
    }
    std::rewind(out);
    std::string printed;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, out)) printed += buffer;
    std::fclose(out);
    for (const char* screen : {"screen Game (KeyDash)", "screen Game (RunWithObstacles)", "screen Game (TypeAndThrow)",
                               "screen Game (TowerType)"})
        EXPECT_NE(printed.find(screen), std::string::npos) << printed;
    EXPECT_EQ(std::count(announced.begin(), announced.end(), GameManagerEvents::OnLevelFailured), 0) << printed;
}

TEST_F(RaceBattle, InTheTowerAClickedBubbleTypesItsLetter) {
    std::FILE* quiet = std::tmpfile();
    ASSERT_NE(quiet, nullptr);
    App::Autoplayer player(f.scene(), *objects.gameManager, f.driver.input, 8.0f, 0.05f, 7, quiet);
    // Played up to the tower's set-up; then nobody types (a quick typist finishes the tower in its count-down).
    auto* tower = f.scene().FindFirst<Managers::TowerTypeLevelManager>(true);
    auto towerTyped = [&] {
        const auto& typed = Wordloom::InputSequenceManager::TargetedSequences();
        return !typed.empty() && typed.front() == tower->_inputSequences.front();
    };
    for (int frame = 0; frame < 60 * 400 && !towerTyped(); ++frame) {
        player.BeforeFrame(TestSupport::FrameDriver::kStep);
        f.driver.Step();
        player.AfterFrame();
    }
    std::fclose(quiet);
    ASSERT_TRUE(towerTyped());
    // The painted keyboard gives way to the world; the bubbles come after the count-down.
    EXPECT_FALSE(objects.typingUi.keyboardCanvas->IsShown());
    Assets::Scripts::Models::BubbleModel* shown = nullptr;
    for (int frame = 0; frame < 60 * 10 && !shown; ++frame) {
        f.driver.Step();
        for (auto* bubble : f.scene().FindAll<Assets::Scripts::Models::BubbleModel>())
            if (bubble->IsGrowed() && !shown) shown = bubble;
    }
    ASSERT_NE(shown, nullptr);
    const char16_t letter = shown->Letter();
    const Engine::Vector3 at = Engine::Camera::Main(f.scene())->WorldToScreenPoint(shown->transform().position());
    Engine::InputSnapshot click;
    click.pointerDown = click.pointerHeld = click.anyKeyDown = click.anyKeyHeld = true;
    click.pointerPosition = {at.x, at.y};
    f.driver.input.Queue(click);
    f.driver.Step();
    EXPECT_EQ(Wordloom::InputSequenceManager::LatestProcessedInput(), std::u16string(1, letter));
    EXPECT_FALSE(shown->IsGrowed());  // burst: the pool has it back, a new bubble carries the letter
}

}  // namespace
