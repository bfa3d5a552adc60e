#pragma once
// The pursuer of the type-and-throw mode. An approach is a linear move of this controller's object from
// wherever it is to the start point + _overtakeDirection x 6 over OvertakeDuration seconds (the item's
// time, so it arrives exactly when the time runs out; the arrival itself does nothing). A newer approach
// kills the running one first. A hit knocks it back to the start in _pushDuration seconds and then starts a
// full approach from there.

#include "Engine/Math.h"
#include "Scripts/Controllers/EndLevelControllers/EndLevelController.h"
#include "Scripts/Controllers/EnemyControlers/EnemyController.h"
#include "Scripts/Controllers/PlayerConrollers/TypeAndThrowPlayerController.h"

namespace Assets::Scripts::Controllers {

class ThrowTypeEnemyController : public EnemyController<TypeAndThrowPlayerController, EndLevelController> {
public:
    static constexpr float kApproachLength = 6;  // units from the start point

    // Authored
    float _pushDistance = 4;  // no operation reads it
    float _pushDuration = 1;  // seconds of the knock-back
    Engine::Vector3 _overtakeDirection{0, 0, 1};
    Engine::Transform* _startPoint = nullptr;
    float OvertakeDuration = 5;  // seconds of an approach; set per item by the mode

    void StartGame() override;
    void OnEndGame() override;
    // Back to the start point, the running moves dropped, the model shown or hidden.
    void EnableModel(bool isEnable) override;
    [[nodiscard]] std::vector<Markable*> GetElements() override { return {}; }

    void DoStop();
    void OnTargetReceived(Engine::Transform* target);
    void ReceiveAttack();

    // Where an approach ends.
    [[nodiscard]] Engine::Vector3 ApproachEnd() const;

protected:
    void DoMove() override;

private:
    [[nodiscard]] Engine::Vector3 StartPosition() const;
};

}  // namespace Assets::Scripts::Controllers
