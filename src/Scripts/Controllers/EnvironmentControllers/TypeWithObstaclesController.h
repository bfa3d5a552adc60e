#pragma once
// The hero's side of the obstacle run: the hero, the ground and the four word walls of its lane.
//
// Punching: RemoveNextObstacle punches the wall whose word was completed. The walls are taken in the order
// their words are completed (not "the first still standing"), so a typist who completes the next word while
// the hero is still on its way to the last one punches the right wall.

#include <utility>
#include <vector>

#include "Corvel/Legacy/EventSystems/Publisher.h"
#include "Engine/Signal.h"
#include "Scripts/Controllers/EnvironmentControllers/EnvironmentController.h"
#include "Scripts/Enum/MechanicsEvents.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Assets::Scripts {
class ObstacleBuilder;
}
namespace Assets::Scripts::Models {
class ObstacleModel;
}

namespace Assets::Scripts::Controllers {

class PlayerWithObstaclesController;

class TypeWithObstaclesController : public EnvironmentController,
                                    public Corvel::EventSystems::Publisher<Enum::MechanicsEvents> {
public:
    // Authored
    PlayerWithObstaclesController* _playerModelController = nullptr;  // the hero
    Engine::GameObject* _planeObject = nullptr;                       // the ground
    ObstacleBuilder* _obstacleBuilder = nullptr;                      // the hero's walls
    Engine::Transform* _startPosTransform = nullptr;

    Engine::Signal<> ObstacleRemoveAction;  // a punched wall's first block landed
    Engine::Signal<> ObstaclePunchAction;   // the hero reached the wall it punches

    void EnableLevelEnviroment(bool isEnable) override;
    void EnableText(bool isEnable) override;
    [[nodiscard]] std::vector<Markable*> GetElements() override;

    [[nodiscard]] PlayerWithObstaclesController* PlayerModel() const { return _playerModelController; }
    void SetPlayerModel(PlayerWithObstaclesController* hero) { _playerModelController = hero; }
    [[nodiscard]] const std::vector<Models::ObstacleModel*>& ObstacleWithTextModels() const;

    // Builds `count` standing walls (the old ones go).
    std::vector<Models::ObstacleModel*>& SetObstacles(int count);
    // The first standing wall in build order, or none.
    [[nodiscard]] Models::ObstacleModel* GetNearestObstacle() const;
    // Punches the wall whose word was completed next: the hero moves up to it in 0.5 s and breaks it.
    void RemoveNextObstacle();
    void OnObstacleCrashed(Models::ObstacleModel& wall, bool crashed);
    void ClearObstacles();
    void DoMove();
    void DoFinishMove();
    // Stops the hero's pending tweens (its punch move, its bounce).
    void StopPending();

private:
    int _punchedCount = 0;  // walls whose words were completed this round
    std::vector<std::pair<Models::ObstacleModel*, Engine::Subscription>> _crashes;
};

}  // namespace Assets::Scripts::Controllers
