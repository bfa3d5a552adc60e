/*
 * Turns physics contacts at the finish into race results. A trigger entry is reduced to the object
 * that owns the body, then to a runner with a portal here, and the runner's layer picks the hero
 * or rival path. Showing or hiding the place rearms the hero's single finish.
 */
#include "Scripts/Controllers/EndLevelControllers/KeyDashEndLevelController.h"

#include "Engine/GameObject.h"
#include "Engine/Log.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Transform.h"
#include "Scripts/Controllers/PlayerConrollers/PlayerKeyDashModelController.h"

namespace Assets::Scripts::Controllers {

void KeyDashEndLevelController::SetEnabled(bool isEnable) {
    EndLevelController::SetEnabled(isEnable);
    IsFinished = false;
}

void KeyDashEndLevelController::SetEndLevelTriggerPos(int countOfLevelMessage) {
    const Engine::Vector3 place = _placePointTransform ? _placePointTransform->position() : transform().position();
    // Only x shifts: with the anchor at x = 2, a width of 1 and 30 characters, the finish stands
    // at x = 32.
    transform().SetPosition(
        {place.x + _symbolWidthInWorld * static_cast<float>(countOfLevelMessage), place.y, place.z});
}

void KeyDashEndLevelController::EnableTrigger(bool isEnable) {
    if (_boxCollider) _boxCollider->SetEnabled(isEnable);
}

void KeyDashEndLevelController::OnTriggerEnter(Engine::Collider& other) {
    // A runner's collider may sit on a child object, so the rigidbody's object is preferred; a
    // collider without a body stands for itself.
    Engine::Rigidbody* body = other.attachedRigidbody();
    OnBodyEntered(body ? body->gameObject() : other.gameObject());
}

void KeyDashEndLevelController::OnBodyEntered(Engine::GameObject& body) {
    auto* runner = body.GetComponentInParent<PlayerModelController>();
    // Only this race's runners count: each has its portal here. Another mode's runner is none of them.
    if (!runner || !Portals.PortalOf(&runner->gameObject())) return;
    const int layer = runner->gameObject().layer;
    if (layer == HeroLayer) {
        if (IsFinished) return;
        PlayerFinishAction.Raise();
        IsFinished = true;
    } else if (layer == RivalLayer) {
        // The layer alone does not prove the type, so a mismatch is logged and raises nothing.
        auto* rival = dynamic_cast<KeyDashEnemyModelController*>(runner);
        if (!rival) {
            Engine::Log::Error("KeyDash finish: the runner \"" + runner->gameObject().name +
                               "\" is on the rivals' layer but is not a race rival");
            return;
        }
        rival->DoFinishAction.Raise();
        rival->DoFinishMove();
        EnemyFinishAction.Raise();
    }
}

}  // namespace Assets::Scripts::Controllers
