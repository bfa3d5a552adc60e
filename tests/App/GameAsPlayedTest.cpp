// The shipped scene as a player meets it: the modes' scenes side by side, rounds in a chosen order, and the
// harness typing at a chosen rate. Each case is a fault that the game once showed when played this way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "App/Autoplay.h"
#include "App/GameApp.h"
#include "App/StorageAssembly.h"
#include "Engine/GameObject.h"
#include "Engine/Storage/PreferenceStore.h"
#include "GameFixture.h"
#include "PlayedGame.h"
#include "Scripts/Controllers/EndLevelControllers/KeyDashEndLevelController.h"
#include "Scripts/Controllers/PlayerConrollers/PlayerModelController.h"
#include "Engine/UI/Button.h"
#include "Scripts/Controllers/UIControllers/BaseUIPanelController.h"
#include "Scripts/Controllers/UIControllers/LobbyUIPanelController.h"
#include "Scripts/Managers/DataManager.h"
#include "Scripts/Managers/GameManager.h"
#include "Scripts/Controllers/EnvironmentControllers/KeyDashEnvironmentController.h"
#include "Scripts/Models/PersonRestrictionModel.h"
#include "Scripts/Managers/LevelManagers/KeyDashLevelManager.h"
#include "Scripts/Managers/LevelManagers/TowerTypeLevelManager.h"
#include "Scripts/Managers/LevelManagers/TypeAndThrowLevelManager.h"
#include "Scripts/Managers/LevelManagers/TypeWithObstaclesLevelManager.h"
#include "Scripts/ResultRecorder.h"

namespace {

namespace Enum = Assets::Scripts::Enum;
namespace Managers = Assets::Scripts::Managers;
namespace Controllers = Assets::Scripts::Controllers;
using Enum::LevelManagerEnum;
using AppTest::PlayedGame;
using AppTest::PrefixOf;

// Each mode's scene is hidden from the first frame and shown only during its own round: the race is crossed
// by its own hero, and the obstacle run's hero runs up to its walls, whichever of the two comes first.
TEST(GameAsPlayed, OnlyTheRoundsOwnRunnersAreOutAndTheRaceIsWonByItsOwnHero) {
    for (const std::vector<int>& order : {std::vector<int>{0, 1, 2, 3}, std::vector<int>{1, 0, 2, 3}}) {
        SCOPED_TRACE("first mode " + std::to_string(order.front()));
        PlayedGame game(order);
        auto& f = game.f;
        auto& results = game.results;
        EXPECT_EQ(game.ActiveRunners(), std::vector<std::string>{});
        auto* finish = f.scene().FindFirst<Controllers::KeyDashEndLevelController>(true);
        auto* race = f.scene().FindFirst<Managers::KeyDashLevelManager>(true);
        const Engine::GameObject& raceHero = race->_environmentController->PlayerModel()->gameObject();
        float heroBehindLine = -1;
        Engine::Subscription crossed = finish->PlayerFinishAction.Connect([&] {
            heroBehindLine = finish->transform().position().x - raceHero.transform().position().x;
        });
        auto* obstacles = f.scene().FindFirst<Managers::TypeWithObstaclesLevelManager>(true);
        const Engine::GameObject& obstacleHero = obstacles->_environmentController->PlayerModel()->gameObject();
        float obstacleHeroFurthest = 0;
        std::vector<std::string> strangers;
        game.Play(5.0f, 2, [&] {
            const LevelManagerEnum now = game.Playing();
            if (now == LevelManagerEnum::RunWithObstacles)
                obstacleHeroFurthest = std::max(obstacleHeroFurthest, obstacleHero.transform().position().x);
            for (const std::string& name : game.ActiveRunners())
                if (now != LevelManagerEnum::Default && !name.starts_with(PrefixOf(now))) strangers.push_back(name);
        });
        EXPECT_EQ(results.size(), 2u);
        for (const PlayedGame::Result& r : results) EXPECT_TRUE(r.won) << Enum::NameOf(r.mode);
        std::sort(strangers.begin(), strangers.end());
        strangers.erase(std::unique(strangers.begin(), strangers.end()), strangers.end());
        EXPECT_EQ(strangers, std::vector<std::string>{});
        EXPECT_GE(heroBehindLine, 0.0f);  // the race's hero is at the line when the race hears of its crossing
        EXPECT_LT(heroBehindLine, 1.0f);
        EXPECT_GT(obstacleHeroFurthest, 5.0f);  // ran on towards its first wall at x = 10
    }
}

}  // namespace

namespace {

// A battle that begins with the tower, typed fast enough to finish it within the count-down: every battle's
// results hold its own four rounds, and no round is faster than it was typed.
TEST(GameAsPlayed, ABattleThatBeginsWithAQuickTowerHoldsItsOwnFourRounds) {
    constexpr float kRate = 12.0f;
    PlayedGame game({3, 0, 1, 2});
    auto* recorder = game.f.scene().FindFirst<Assets::Scripts::ResultRecorder>(true);
    std::vector<std::vector<double>> battles;
    game.Play(kRate, 8, [&] {
        if (game.results.size() % 4 == 0 && game.results.size() / 4 > battles.size()) battles.push_back(recorder->TypeSpeeds());
    });
    ASSERT_EQ(battles.size(), 2u);
    for (const auto& speeds : battles) {
        EXPECT_EQ(speeds.size(), 4u);
        for (double speed : speeds) EXPECT_LE(speed, kRate * 1.1);
    }
}

}  // namespace

namespace {

// The race lasts as long as its typing: the hero keeps up with the typist, never more than one step behind
// the last typed character, and the speed stored for the race is the typing speed.
TEST(GameAsPlayed, TheRacesStoredSpeedIsTheTypingSpeedAndTheHeroKeepsUp) {
    for (float rate : {3.0f, 6.0f, 9.0f, 12.0f}) {
        SCOPED_TRACE(std::to_string(rate) + " characters a second");
        PlayedGame game({0, 1, 2, 3}, rate / 2);  // rivals at half the pace: the hero wins
        auto* race = game.f.scene().FindFirst<Managers::KeyDashLevelManager>(true);
        const Engine::Transform& hero = race->_environmentController->PlayerModel()->transform();
        const Engine::Transform& wall = race->_environmentController->_personRestrictionModel->transform();
        const float step = race->_environmentController->_personRestrictionModel->_positionChangeValue;
        float furthestBehind = 0;
        game.Play(rate, 1, [&] {
            if (game.Playing() != LevelManagerEnum::KeyDash) return;
            // The wall's near face is 0.1 before its centre, the runner's front 0.25 after its own.
            furthestBehind = std::max(furthestBehind, (wall.position().x - 0.1f) - (hero.position().x + 0.25f));
        });
        ASSERT_EQ(game.results, (std::vector<PlayedGame::Result>{{LevelManagerEnum::KeyDash, true}}));
        EXPECT_LE(furthestBehind, step + 0.02f);
        const float stored = game.f.scene().FindFirst<Managers::DataManager>(true)->GetMechanicsAverageSpeed(LevelManagerEnum::KeyDash);
        EXPECT_NEAR(stored, rate, rate * 0.1f);
        std::printf("race typed at %g characters a second: stored %.3f letters a second\n", rate, stored);
    }
}

}  // namespace

namespace {

// The harness takes the win panel's reward (Take), so a won round pays its coins, and waits for each lobby's
// own start: a lost battle's way back through the menu opens a second lobby, which is not cut short.
TEST(GameAsPlayed, TheHarnessTakesTheRoundRewardAndWaitsForEveryLobby) {
    {
        PlayedGame game({0, 1, 2, 3}, 3.0f);
        auto& record = game.f.scene().FindFirst<Managers::DataManager>(true)->PlayerData();
        const int before = record.CoinBucket.Valuation();
        int afterFirstRound = before;
        game.Play(8.0f, 2, [&] {
            if (game.results.size() == 1 && game.Playing() == LevelManagerEnum::RunWithObstacles)
                afterFirstRound = record.CoinBucket.Valuation();
        });
        EXPECT_GT(afterFirstRound, before);
    }
    {
        PlayedGame game({0, 1, 2, 3}, 6.0f);  // typed at 1 a second: both races are lost
        std::vector<bool> startShownWhenLeft;
        bool lobbyOpen = false, startShown = false;
        game.Play(1.0f, 2, [&] {
            const Controllers::BaseUIPanelController* lobby = nullptr;
            for (auto* p : game.f.scene().FindAll<Controllers::BaseUIPanelController>(true))
                if (p->PanelType() == Enum::PanelTypeEnum::Lobby && p->IsOpen()) lobby = p;
            if (lobby) {
                auto* button = static_cast<const Controllers::LobbyUIPanelController*>(lobby)->_startGameButton;
                startShown = button && button->IsInteractable();
            } else if (lobbyOpen) {
                startShownWhenLeft.push_back(startShown);
            }
            lobbyOpen = lobby != nullptr;
        });
        ASSERT_EQ(game.results, (std::vector<PlayedGame::Result>{{LevelManagerEnum::KeyDash, false}, {LevelManagerEnum::KeyDash, false}}));
        EXPECT_EQ(startShownWhenLeft, (std::vector<bool>{true, true}));
    }
}

}  // namespace
