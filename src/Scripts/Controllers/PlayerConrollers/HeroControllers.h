#pragma once
// The heroes of the main menu and of the between-rounds screen: player-model controllers without behaviour of
// their own, filled by a ControllablePersonReceiver. The transition hero plays "Flying" when told to move.

#include "Engine/Animation/Animator.h"
#include "Scripts/Controllers/PlayerConrollers/ITransitionHero.h"
#include "Scripts/Controllers/PlayerConrollers/PlayerModelController.h"

namespace Assets::Scripts::Controllers {

class MainMenuPlayerController final : public PlayerModelController {};

class TransitionPlayerController final : public PlayerModelController, public ITransitionHero {
public:
    const int _fallingHash = Engine::Animator::StringToHash("Flying");

    // Plays "Flying" on the animator the receiver handed over (nothing without one).
    void DoMove() override;
};

}  // namespace Assets::Scripts::Controllers
