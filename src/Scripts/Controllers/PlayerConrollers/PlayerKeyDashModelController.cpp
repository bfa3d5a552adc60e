#include "Scripts/Controllers/PlayerConrollers/PlayerKeyDashModelController.h"

#include "Engine/Animation/Animator.h"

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
    if (_moveCor) _speed = _minSpeed;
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
