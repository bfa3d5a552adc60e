#pragma once
// A runner of the type-and-throw mode: the hero, and the model the pursuer is drawn with. It only plays
// animation triggers; the scene moves it.

#include "Scripts/Controllers/PlayerConrollers/PlayerModelController.h"

namespace Assets::Scripts::Controllers {

class TypeAndThrowPlayerController : public PlayerModelController {
public:
    TypeAndThrowPlayerController();

    void DoFinishMove() override;  // "FallFlat"
    void DoAttack();               // "Punch"
    void OnHitted();               // "Hitted"
    void DoJumpOver();             // "Jump"
    void DoFallDown();             // "FallDown"

private:
    void Trigger(int hash);

    int _attackHashCode;
    int _catchHashCode;
    int _jumpHashCode;
    int _victoryHash;
    int _fallHashCode;
    int _hittedHashCode;
    int _fallFlatHashCode;
};

}  // namespace Assets::Scripts::Controllers
