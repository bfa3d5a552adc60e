/*
 * Puts the finish place back at its anchor, then tweens it across the ground plane to the target.
 * The reset comes first because the tween takes its height from the place: anchor height 1 and
 * target height 5 end at 1.
 */
#include "Scripts/Controllers/EndLevelControllers/ThrowTypeEndLevelController.h"

#include "Engine/GameObject.h"
#include "Engine/Scene.h"
#include "Engine/Transform.h"
#include "Engine/Tween/TweenRunner.h"

namespace Assets::Scripts::Controllers {

void ThrowTypeEndLevelController::SetEnabled(bool isEnable) {
    if (!_finishPlace) return;
    _finishPlace->SetActive(isEnable);
    Engine::Transform& place = _finishPlace->transform();
    if (_placePointTransform) place.SetPosition(_placePointTransform->position());
    if (!_targetPointTransfrom) return;
    const Engine::Vector3 target = _targetPointTransfrom->position();
    scene().tweens().MoveTo(place, {target.x, place.position().y, target.z}, 1.0f);
}

}  // namespace Assets::Scripts::Controllers
