/*
 * Gives each action of a type-and-throw runner one animator trigger, all sent through a single
 * helper that tolerates a missing animator. The hashes are looked up once in the constructor, so
 * playing an action passes only an integer. None of these methods touches speed or velocity, and
 * DoMove is not overridden, so a call to it would still run the base step.
 */
#include "Scripts/Controllers/PlayerConrollers/TypeAndThrowPlayerController.h"

#include "Engine/Animation/Animator.h"

namespace Assets::Scripts::Controllers {

TypeAndThrowPlayerController::TypeAndThrowPlayerController()
    : _attackHashCode(Engine::Animator::StringToHash("Punch")),
      _catchHashCode(Engine::Animator::StringToHash("Catch")),
      _jumpHashCode(Engine::Animator::StringToHash("Jump")),
      _victoryHash(Engine::Animator::StringToHash("Victory")),
      _fallHashCode(Engine::Animator::StringToHash("FallDown")),
      _hittedHashCode(Engine::Animator::StringToHash("Hitted")),
      _fallFlatHashCode(Engine::Animator::StringToHash("FallFlat")) {
    (void)_catchHashCode;  // no caller in this mode
    (void)_victoryHash;
}

void TypeAndThrowPlayerController::Trigger(int hash) {
    // The null check sits here so the action methods need none of their own.
    if (_playerAnimator) _playerAnimator->SetTrigger(hash);
}

void TypeAndThrowPlayerController::DoFinishMove() { Trigger(_fallFlatHashCode); }
void TypeAndThrowPlayerController::DoAttack() { Trigger(_attackHashCode); }
void TypeAndThrowPlayerController::OnHitted() { Trigger(_hittedHashCode); }
void TypeAndThrowPlayerController::DoJumpOver() { Trigger(_jumpHashCode); }
void TypeAndThrowPlayerController::DoFallDown() { Trigger(_fallHashCode); }

}  // namespace Assets::Scripts::Controllers
