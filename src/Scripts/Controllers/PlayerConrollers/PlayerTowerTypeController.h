#pragma once
// The hero of the tower mode: it only plays animation triggers; the tower's scene moves it.

#include "Scripts/Controllers/PlayerConrollers/PlayerModelController.h"

namespace Assets::Scripts::Controllers {

class PlayerTowerTypeController : public PlayerModelController {
public:
    PlayerTowerTypeController();

    void DoMove() override;        // "JumpAttack"
    void DoFinishMove() override;  // "FinishJump"
    void DoPunch();                // "FallPunch"

private:
    void Trigger(int hash);

    int _jumpAttakHash;
    int _fallPunchHash;
    int _finishJump;
};

}  // namespace Assets::Scripts::Controllers
