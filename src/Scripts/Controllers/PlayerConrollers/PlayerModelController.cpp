/*
 * Drives a runner through one velocity setter: a step updates _speed and placement clears the
 * motion, both by SetVelocity, which also keeps the copy that Velocity returns when there is no
 * rigid body.
 */
#include "Scripts/Controllers/PlayerConrollers/PlayerModelController.h"

#include "Engine/GameObject.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Transform.h"

namespace Assets::Scripts::Controllers {

Engine::Vector3 PlayerModelController::GetPosition() const { return transform().position(); }

void PlayerModelController::SetActivePlayer() {
    // Without a start point the runner appears where it stands and keeps its velocity.
    if (_startPlayerTransformPos)
        SetActivePlayer(*_startPlayerTransformPos);
    else
        gameObject().SetActive(true);
}

void PlayerModelController::SetActivePlayer(Engine::Transform& startPos) {
    transform().SetPosition(startPos.position());
    SetVelocity({0, 0, 0});  // a body keeps its velocity while hidden: the last visit's run must not go on
    gameObject().SetActive(true);
}

void PlayerModelController::ApplySpeedRule() {
    if (_speed < _minSpeed) _speed = _minSpeed;
    // The bound is tested before adding, so the speed can pass it by less than 1: with _maxSpeed
    // 5, 3.5 goes to 4.5, then 5.5, and stays.
    if (_speed < _maxSpeed) _speed += 1;
}

void PlayerModelController::DoMove() {
    ApplySpeedRule();
    // Zero y and z also cancel any fall or sideways drift.
    SetVelocity({_speed * 0.99f, 0, 0});
}

void PlayerModelController::Announce(Enum::LevelManagerEvents event) {
    if (OnTriggeredCount() == 0) return;
    Announcer::Packer args;
    args.Event = event;
    args.Sender = this;
    RaiseOnTriggered(args);
}

Engine::Vector3 PlayerModelController::Velocity() const {
    return _playerRigidbody ? _playerRigidbody->velocity() : _velocity;
}

void PlayerModelController::SetVelocity(Engine::Vector3 velocity) {
    _velocity = velocity;
    if (_playerRigidbody) _playerRigidbody->SetVelocity(velocity);
}

}  // namespace Assets::Scripts::Controllers
