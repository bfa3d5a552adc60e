/*
 * Matches completed words to walls by counting them. SetObstacles starts a round by building the
 * walls and zeroing _punchedCount; each RemoveNextObstacle takes the wall at that index,
 * subscribes to its break and sends the hero there. The end of that move breaks the wall, and the
 * break comes back through OnObstacleCrashed, which informs the hero and raises
 * ObstacleRemoveAction. _crashes holds the subscriptions of walls that have yet to report, so
 * clearing it cuts them off.
 */
#include "Scripts/Controllers/EnvironmentControllers/TypeWithObstaclesController.h"

#include <algorithm>

#include "Engine/GameObject.h"
#include "Engine/Ref.h"
#include "Engine/Scene.h"
#include "Engine/Transform.h"
#include "Engine/Tween/TweenRunner.h"
#include "Scripts/Controllers/PlayerConrollers/PlayerWithObstaclesController.h"
#include "Scripts/ObstacleBuilder.h"

namespace Assets::Scripts::Controllers {

namespace {
// ObstacleWithTextModels returns a reference, so the case without a builder needs a list that
// outlives the call.
const std::vector<Models::ObstacleModel*> kNoWalls;
}

void TypeWithObstaclesController::EnableLevelEnviroment(bool isEnable) {
    if (_playerModelController) {
        _playerModelController->gameObject().SetActive(isEnable);
        if (isEnable && _startPosTransform) _playerModelController->SetActivePlayer(*_startPosTransform);
    }
    if (_planeObject) _planeObject->SetActive(isEnable);
}

void TypeWithObstaclesController::EnableText(bool isEnable) {
    for (Models::ObstacleModel* wall : ObstacleWithTextModels())
        if (wall && !wall->IsDestroyed()) wall->EnableText(isEnable);
}

std::vector<Markable*> TypeWithObstaclesController::GetElements() {
    if (!_playerModelController) return {};
    return {_playerModelController};
}

const std::vector<Models::ObstacleModel*>& TypeWithObstaclesController::ObstacleWithTextModels() const {
    return _obstacleBuilder ? _obstacleBuilder->ObstacleWithTextModels() : kNoWalls;
}

// Needs _obstacleBuilder to be set. The old subscriptions are dropped before the walls they belong
// to are replaced.
std::vector<Models::ObstacleModel*>& TypeWithObstaclesController::SetObstacles(int count) {
    _punchedCount = 0;
    _crashes.clear();
    return _obstacleBuilder->CreateModels(count, &_obstacleBuilder->transform());
}

// Does not look at _punchedCount, so a wall the hero is still moving toward counts until it is
// destroyed or disabled.
Models::ObstacleModel* TypeWithObstaclesController::GetNearestObstacle() const {
    for (Models::ObstacleModel* wall : ObstacleWithTextModels())
        if (wall && !wall->IsDestroyed() && wall->IsEnabled) return wall;
    return nullptr;
}

void TypeWithObstaclesController::RemoveNextObstacle() {
    const auto& walls = ObstacleWithTextModels();
    if (_punchedCount >= static_cast<int>(walls.size())) return;
    // The count advances even when the slot is null or its wall already destroyed, which keeps
    // later words matched to their own walls. With 4 walls the calls take indices 0 to 3 and a
    // fifth call returns above.
    Models::ObstacleModel* wall = walls[static_cast<std::size_t>(_punchedCount++)];
    if (!wall || wall->IsDestroyed()) return;
    _crashes.emplace_back(wall, wall->OnObstacleBroken.Connect([this](Models::ObstacleModel& w, bool crashed) {
        OnObstacleCrashed(w, crashed);
    }));
    if (!_playerModelController) {
        wall->BreakObstacle();
        return;
    }
    _playerModelController->DoPunch();
    // For an unrotated controller and a wall at (10, 0, 0) the goal is (8, 0.5, 0), 2 units short
    // of the wall and half a unit up.
    const Engine::Vector3 goal = wall->transform().position() - transform().right() * 2.0f + transform().up() * 0.5f;
    Engine::Ref<Models::ObstacleModel> target(wall);
    // The tween can outlast the wall or this controller, so both are checked again when it ends.
    Engine::Ref<TypeWithObstaclesController> self(this);
    scene().tweens().MoveTo(_playerModelController->transform(), goal, 0.5f, {.onComplete = [target, self] {
        TypeWithObstaclesController* me = self.Get();
        Models::ObstacleModel* w = target.Get();
        if (!me || !w) return;
        me->ObstaclePunchAction.Raise();
        if (me->OnTriggeredCount() > 0) {
            Packer args;
            args.Event = Enum::MechanicsEvents::OnObstacleDestroyed;
            args.Sender = me;
            me->RaiseOnTriggered(args);
        }
        w->BreakObstacle();
    }});
}

void TypeWithObstaclesController::OnObstacleCrashed(Models::ObstacleModel& wall, bool crashed) {
    if (_playerModelController) _playerModelController->OnPunched(!crashed);
    // Only the first landing block of a wall reports.
    std::erase_if(_crashes, [&](const auto& entry) { return entry.first == &wall; });
    ObstacleRemoveAction.Raise();
}

void TypeWithObstaclesController::ClearObstacles() {
    // Dropped first, so that removing the walls cannot reach OnObstacleCrashed.
    _crashes.clear();
    if (_obstacleBuilder) _obstacleBuilder->ClearModels();
}

void TypeWithObstaclesController::DoMove() {
    if (_playerModelController) _playerModelController->DoMove();
}

void TypeWithObstaclesController::DoFinishMove() {
    if (_playerModelController) _playerModelController->DoFinishMove();
}

void TypeWithObstaclesController::StopPending() {
    if (_playerModelController) {
        scene().tweens().Kill(_playerModelController->transform());
        _playerModelController->OnPunched(false);
    }
}

}  // namespace Assets::Scripts::Controllers
