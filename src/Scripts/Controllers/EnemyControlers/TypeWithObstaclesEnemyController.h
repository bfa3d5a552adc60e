#pragma once
// A rival of the obstacle run: runs and bounces like the hero, and breaks one tower of its own lane every
// _timeToWriteSymble seconds (frame-quantised, the overshoot dropped): it punches, moves up to the tower in
// 0.5 s and breaks it; after the fourth tower it finishes.

#include <limits>

#include "Scripts/Controllers/EndLevelControllers/ObstacleRunEndLevelController.h"
#include "Scripts/Controllers/EnemyControlers/EnemyController.h"
#include "Scripts/Controllers/PlayerConrollers/PlayerWithObstaclesController.h"
#include "Scripts/Data/SO/ModePreferences.h"

namespace Engine {
class GameObject;
}

namespace Assets::Scripts {
class ObstacleBuilder;
}

namespace Assets::Scripts::Controllers {

class TypeWithObstaclesEnemyController
    : public EnemyController<PlayerWithObstaclesController, ObstacleRunEndLevelController> {
public:
    static constexpr int kTowers = 4;

    // Authored
    ObstacleRunEndLevelController* _endLevelController = nullptr;
    Engine::GameObject* _map = nullptr;
    ObstacleBuilder* _obstacleBuilder = nullptr;

    [[nodiscard]] ObstacleRunEndLevelController* EndController() const override { return _endLevelController; }
    void SetupData(const Data::TypeWithObstaclesEnemySetupData& row);
    void StartGame() override { _isGamePlaying = true; }
    void OnEndGame() override { _isGamePlaying = false; }
    void EnableModel(bool isEnable) override;
    [[nodiscard]] std::vector<Markable*> GetElements() override;
    void BreakNextObstacle();
    void DoFinish();

    [[nodiscard]] float TimeToWriteSymble() const { return _timeToWriteSymble; }

    void Update() override { DoMove(); }

protected:
    void DoMove() override;

private:
    float _writingTimeLeft = std::numeric_limits<float>::max();
    float _timeToWriteSymble = 0.5f;  // seconds per tower
};

}  // namespace Assets::Scripts::Controllers
