#pragma once
// The pursuers of the type-and-throw mode. Their setup row is the item's time in seconds. They are no
// racers: GetElements is empty (nothing of theirs can be marked on a race display).

#include "Scripts/Controllers/EnemyControlers/ThrowTypeEnemyController.h"
#include "Scripts/Managers/EnemyManagers/EnemyManager.h"

namespace Assets::Scripts::Managers {

class ThrowRunEnemyManager
    : public EnemyManager<Controllers::ThrowTypeEnemyController, float, Controllers::TypeAndThrowPlayerController,
                          Controllers::EndLevelController> {
public:
    // Authored
    float _letterRatio = 1;  // no operation reads it

    // Controller i approaches over times[i] seconds, for i below both counts.
    void SetupEnemiesData(const std::vector<float>& times) override {
        for (std::size_t i = 0; i < _enemyControllers.size() && i < times.size(); ++i)
            _enemyControllers[i]->OvertakeDuration = times[i];
    }
    [[nodiscard]] std::vector<Controllers::Markable*> GetElements() override { return {}; }
    // Every pursuer punches (the aim is not used).
    void DoAttack(Engine::Transform* aim) {
        for (Controllers::ThrowTypeEnemyController* c : _enemyControllers) c->OnTargetReceived(aim);
    }
};

}  // namespace Assets::Scripts::Managers
