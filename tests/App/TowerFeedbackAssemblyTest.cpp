// The tower round's feedbacks in the shipped scene: a chip of each smashed block jumps off onto the ground,
// and the hero cheers on the round's win.
#include <gtest/gtest.h>

#include "App/GameApp.h"
#include "App/StorageAssembly.h"
#include <algorithm>
#include <stdexcept>
#include <string>
#include "Engine/Animation/Animator.h"
#include "Engine/GameObject.h"
#include "Engine/Scene.h"
#include "Engine/Transform.h"
#include "FrameDriver.h"
#include "GameFixture.h"
#include "Scripts/Controllers/EnvironmentControllers/TowerTypeEnvironmentController.h"
#include "Scripts/Controllers/PlayerConrollers/PlayerTowerTypeController.h"
#include "Scripts/Managers/InputTextManager.h"
#include "Scripts/Managers/LevelManagers/TowerTypeLevelManager.h"

namespace {

namespace Controllers = Assets::Scripts::Controllers;

// The shipped game with the tower's scene shown, as the tower's set-up shows it.
struct ShownTower : AppTest::GameFixture {
    Controllers::TowerTypeEnvironmentController* tower = nullptr;
    Engine::GameObject* root = nullptr;

    ShownTower() {
        App::AssembleGame(scene(), services);
        driver.Step(2);
        tower = scene().FindFirst<Controllers::TowerTypeEnvironmentController>(true);
        if (!tower || !tower->transform().parent()) throw std::runtime_error("no tower scene");
        root = &tower->transform().parent()->gameObject();
        root->SetActive(true);
    }
    ~ShownTower() { App::QuitGame(scene(), services); }

    Engine::GameObject& Named(const char* name) {
        for (Engine::Transform* child : root->transform().children())
            if (child->gameObject().name == name) return child->gameObject();
        throw std::runtime_error(std::string("no ") + name);
    }
};

TEST(TowerFeedback, AChipOfTheSmashedBlockJumpsOffTheTowerOntoTheGround) {
    ShownTower g;
    Engine::GameObject& chip = g.Named("TowerTypeBlockChip");
    const Engine::Vector3 landing = g.Named("TowerTypeBlockChipLanding").transform().position();
    EXPECT_FALSE(chip.activeSelf());
    g.tower->SetTower(5);
    Engine::Transform& hero = g.scene().FindFirst<Controllers::PlayerTowerTypeController>(true)->transform();
    const Engine::Vector3 feet = hero.position();
    g.tower->DoFall();  // a block smashed off the tower
    ASSERT_TRUE(chip.activeSelf());
    EXPECT_NEAR(chip.transform().position().x, feet.x, 1e-3f);
    EXPECT_NEAR(chip.transform().position().y, feet.y, 1e-3f);
    g.driver.StepSeconds(0.3);  // half-way: in the air, above both ends
    EXPECT_TRUE(chip.activeSelf());
    EXPECT_GT(chip.transform().position().y, std::max(feet.y, landing.y));
    EXPECT_GT(chip.transform().position().x, feet.x);
    EXPECT_LT(chip.transform().position().x, landing.x);
    g.driver.StepSeconds(0.4);  // landed on the ground beside the tower, and gone
    EXPECT_FALSE(chip.activeSelf());
    EXPECT_NEAR(chip.transform().position().x, landing.x, 1e-3f);
    EXPECT_NEAR(chip.transform().position().y, landing.y, 1e-3f);
    EXPECT_NEAR(chip.transform().position().z, landing.z, 1e-3f);
}

TEST(TowerFeedback, TheHeroCheersOnTheRoundsWin) {
    ShownTower g;
    auto* mode = g.scene().FindFirst<Assets::Scripts::Managers::TowerTypeLevelManager>(true);
    auto* animator = g.scene().FindFirst<Controllers::PlayerTowerTypeController>(true)->_playerAnimator;
    ASSERT_TRUE(mode && animator);
    // The tower set up and its text completed: the finish jump, then the win.
    mode->InitLevel();
    g.driver.Step(2);
    ASSERT_NE(mode->_inputTextManager, nullptr);
    mode->_inputTextManager->InputSequenceCompletedAction.Invoke();
    g.driver.Step(3);
    EXPECT_EQ(animator->CurrentStateName(), "Victory");
}

}  // namespace
