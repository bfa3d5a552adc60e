/*
 * Plays the transition hero's state directly by its hash, computed once per object, without a
 * trigger.
 */
#include "Scripts/Controllers/PlayerConrollers/HeroControllers.h"

#include "Engine/Animation/Animator.h"

namespace Assets::Scripts::Controllers {

void TransitionPlayerController::DoMove() {
    if (_playerAnimator) _playerAnimator->Play(_fallingHash);
}

}  // namespace Assets::Scripts::Controllers
