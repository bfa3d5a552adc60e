#include "Scripts/Controllers/PlayerConrollers/PlayerKeyDashModelController.h"

#include "Engine/Animation/Animator.h"
#include "Engine/GameObject.h"
#include "Engine/Physics/Collider.h"
#include "Scripts/Models/PersonRestrictionModel.h"

namespace Assets::Scripts::Controllers {

const int PlayerKeyDashModelController::_moveBlendHash = Engine::Animator::StringToHash("MoveBlend");
const int PlayerKeyDashModelController::_victoryTriggerHash = Engine::Animator::StringToHash("Victory");
const int PlayerKeyDashModelController::_fallFlatTriggerHash = Engine::Animator::StringToHash("FallFlat");

void PlayerKeyDashModelController::DoMove() {
    Announce(Enum::LevelManagerEvents::OnUnitMoved);
    ApplySpeedRule();
    _needToMove = true;
    _moveCor = true;
    SetVelocity({_speed * 0.8f, 0, 0});
}

void PlayerKeyDashModelController::LateUpdate() {
    if (_needToMove) SetVelocity({_speed * 0.8f, 0, 0});
}

void PlayerKeyDashModelController::Update() {
    if (_playerAnimator) _playerAnimator->SetFloat("MoveBlend", Velocity().Length());
}

void PlayerKeyDashModelController::OnTouchedWall() {
    _needToMove = false;
    // The wall stops the runner dead; the contact alone leaves a small rebound that would carry the runner
    // back along its lane with nothing to stop it.
    SetVelocity(Engine::Vector3::Zero());
    if (_moveCor) _speed = _minSpeed;
}

void PlayerKeyDashModelController::OnCollisionEnter(Engine::Collision& contact) {
    if (contact.gameObject().GetComponentInParent<Models::PersonRestrictionModel>()) OnTouchedWall();
}

// The solver's push out of the wall leaves the runner drifting back; an idle runner stays where it stopped.
void PlayerKeyDashModelController::OnCollisionStay(Engine::Collision& contact) { OnCollisionExit(contact); }

void PlayerKeyDashModelController::OnCollisionExit(Engine::Collision& contact) {
    if (!_needToMove && contact.gameObject().GetComponentInParent<Models::PersonRestrictionModel>())
        SetVelocity(Engine::Vector3::Zero());
}

void PlayerKeyDashModelController::OnDisable() { _needToMove = false; }

void PlayerKeyDashModelController::DoFinishMove() {
    if (_playerAnimator) _playerAnimator->SetTrigger(_fallFlatTriggerHash);
    _needToMove = false;
}

void KeyDashEnemyModelController::DoFinishMove() {
    PlayerKeyDashModelController::DoFinishMove();
    StopMoving();
}

void KeyDashEnemyModelController::DoFinish() {
    DoFinishAction.Raise();
    DoFinishMove();
}

}  // namespace Assets::Scripts::Controllers
