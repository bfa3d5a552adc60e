/*
 * Runs one step of the obstacle race: set the velocity, announce the move, probe for a wall, then
 * feed the resulting speed to the animation. The probe may cancel the velocity just set, so it has
 * to follow the base step. _isFalledDown carries over between steps and limits the fall to one per
 * wall contact.
 */
#include "Scripts/Controllers/PlayerConrollers/PlayerWithObstaclesController.h"

#include "Engine/Animation/Animator.h"
#include "Engine/GameObject.h"
#include "Engine/Scene.h"
#include "Engine/Transform.h"
#include "Engine/Tween/TweenRunner.h"

namespace Assets::Scripts::Controllers {

const int PlayerWithObstaclesController::_moveBlendHash = Engine::Animator::StringToHash("MoveBlend");
const int PlayerWithObstaclesController::_fallDown = Engine::Animator::StringToHash("FallDown");
const int PlayerWithObstaclesController::_victoryTriggerHash = Engine::Animator::StringToHash("Victory");
const int PlayerWithObstaclesController::_fallFlatHash = Engine::Animator::StringToHash("FallFlat");

void PlayerWithObstaclesController::DoMove() {
    // Punching and falling keep the velocity they have; a runner without animations always runs.
    const bool moving = !_playerAnimator || _playerAnimator->IsInState("Move Blend Tree") || _playerAnimator->IsInState("Idle");
    if (moving) PlayerModelController::DoMove();
    Announce(Enum::LevelManagerEvents::OnUnitMoved);
    Probe();
    // Read after the probe, so a runner stopped by a wall blends with speed 0.
    if (_playerAnimator) _playerAnimator->SetFloat("MoveBlend", Velocity().Length());
}

void PlayerWithObstaclesController::Probe() {
    Engine::PhysicsWorld* world = Engine::PhysicsWorld::Of(scene());
    // The ray starts half a unit above the runner's position and points along +x.
    const Engine::Ray ray{transform().position() + Engine::Vector3::Up() * 0.5f, Engine::Vector3::Right()};
    if (!world || !world->Raycast(ray, raycastHits, 1.0f, _layerMask)) {
        // Nothing ahead ends the contact, so the next wall can cause a new fall.
        _isFalledDown = false;
        return;
    }
    if (IsBreaking) return;
    if (!_isFalledDown) {
        // Only the first step of a contact jumps back, for example from x 10 to x 7; later ones
        // just hold the velocity at zero.
        scene().tweens().JumpTo(transform(), transform().position() - Engine::Vector3::Right() * 3.0f, 2, 1, 1.0f);
        if (_playerAnimator) _playerAnimator->SetTrigger(_fallDown);
    }
    _isFalledDown = true;
    SetVelocity(Engine::Vector3::Zero());
}

void PlayerWithObstaclesController::DoFinishMove() {
    if (_playerAnimator) _playerAnimator->SetTrigger(_fallFlatHash);
}

void PlayerWithObstaclesController::DoPunch() {
    if (_playerAnimator) _playerAnimator->SetTrigger("Punch");
    IsBreaking = true;
}

}  // namespace Assets::Scripts::Controllers
