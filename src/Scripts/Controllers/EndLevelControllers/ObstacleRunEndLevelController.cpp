/*
 * Returns the finish place to its anchor whenever the round shows or hides it, and hands out its
 * transform. If the place or the anchor is missing, nothing is moved.
 */
#include "Scripts/Controllers/EndLevelControllers/ObstacleRunEndLevelController.h"

#include "Engine/GameObject.h"
#include "Engine/Transform.h"

namespace Assets::Scripts::Controllers {

void ObstacleRunEndLevelController::SetEnabled(bool isEnable) {
    EndLevelController::SetEnabled(isEnable);
    if (_finishPlace && _placePointTransform) _finishPlace->transform().SetPosition(_placePointTransform->position());
}

Engine::Transform* ObstacleRunEndLevelController::FinishTransform() const {
    return _finishPlace ? &_finishPlace->transform() : nullptr;
}

}  // namespace Assets::Scripts::Controllers
