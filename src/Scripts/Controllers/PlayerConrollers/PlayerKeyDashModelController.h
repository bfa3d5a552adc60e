#pragma once
// The runners of the KeyDash race. A runner never runs freely: each step (DoMove) pushes its restriction
// wall one step ahead and starts the runner toward it; touching the wall (a body with a PersonRestrictionModel)
// idles it again.
//
// Moving is a per-frame flag rather than a routine per step: from a step until the wall is touched the runner
// keeps the velocity (_speed * 0.8, 0, 0), set at the step and again after every frame. A step while already
// moving changes nothing but the speed, as a second routine driving the same velocity would.

#include "Engine/Signal.h"
#include "Scripts/Controllers/PlayerConrollers/PlayerModelController.h"

namespace Assets::Scripts::Controllers {

class PlayerKeyDashModelController : public PlayerModelController {
public:
    // Announces OnUnitMoved, applies the speed rule and starts moving toward the wall.
    void DoMove() override;
    // "FallFlat" and no more moving this round.
    void DoFinishMove() override;

    // The runner touched its restriction wall: it stops (driving itself and moving), and after its first
    // step its speed drops back to the lower bound.
    void OnTouchedWall();

    [[nodiscard]] bool NeedToMove() const { return _needToMove; }

    void OnCollisionEnter(Engine::Collision& contact) override;
    void OnCollisionStay(Engine::Collision& contact) override;
    void OnCollisionExit(Engine::Collision& contact) override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;

protected:
    void StopMoving() { _needToMove = false; }

    static const int _moveBlendHash;
    static const int _victoryTriggerHash;  // no operation fires it
    static const int _fallFlatTriggerHash;

    bool _needToMove = false;
    bool _moveCor = false;  // a step has started moving (the stored move handle of the routine form)
};

class KeyDashEnemyModelController : public PlayerKeyDashModelController {
public:
    KeyDashEnemyModelController() { _type = Enum::UnitType::Enemy; }

    // Raised by DoFinish (and by the race finish, which then calls DoFinishMove itself).
    Engine::Signal<> DoFinishAction;

    void DoFinishMove() override;
    void DoFinish();
};

}  // namespace Assets::Scripts::Controllers
