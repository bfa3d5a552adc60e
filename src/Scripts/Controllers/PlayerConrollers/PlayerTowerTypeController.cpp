/*
 * Maps the tower hero's three actions to animator triggers whose hashes are computed once in the
 * constructor. DoMove replaces the base step without calling it, so it applies no speed rule and
 * sets no velocity.
 */
#include "Scripts/Controllers/PlayerConrollers/PlayerTowerTypeController.h"

#include "Engine/Animation/Animator.h"

namespace Assets::Scripts::Controllers {

PlayerTowerTypeController::PlayerTowerTypeController()
    : _jumpAttakHash(Engine::Animator::StringToHash("JumpAttack")),
      _fallPunchHash(Engine::Animator::StringToHash("FallPunch")),
      _finishJump(Engine::Animator::StringToHash("FinishJump")) {}

void PlayerTowerTypeController::Trigger(int hash) {
    // Without an animator the action does nothing.
    if (_playerAnimator) _playerAnimator->SetTrigger(hash);
}

void PlayerTowerTypeController::DoMove() { Trigger(_jumpAttakHash); }
void PlayerTowerTypeController::DoFinishMove() { Trigger(_finishJump); }
void PlayerTowerTypeController::DoPunch() { Trigger(_fallPunchHash); }

}  // namespace Assets::Scripts::Controllers
