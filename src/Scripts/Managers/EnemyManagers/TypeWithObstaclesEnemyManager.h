#pragma once
// The rivals of the obstacle run. After announcing a rival's arrival it raises EnemyFinishAction, which the
// level manager hears (and fails the round if it is still playing).

#include "Engine/Signal.h"
#include "Scripts/Controllers/EndLevelControllers/ObstacleRunEndLevelController.h"
#include "Scripts/Controllers/EnemyControlers/TypeWithObstaclesEnemyController.h"
#include "Scripts/Data/SO/ModePreferences.h"
#include "Scripts/Managers/EnemyManagers/EnemyManager.h"

namespace Assets::Scripts::Managers {

class TypeWithObstaclesEnemyManager
    : public EnemyManager<Controllers::TypeWithObstaclesEnemyController, Data::TypeWithObstaclesEnemySetupData,
                          Controllers::PlayerWithObstaclesController, Controllers::ObstacleRunEndLevelController> {
public:
    Engine::Signal<> EnemyFinishAction;

    void SetupEnemiesData(const std::vector<Data::TypeWithObstaclesEnemySetupData>& rows) override {
        for (std::size_t i = 0; i < _enemyControllers.size() && i < rows.size(); ++i)
            _enemyControllers[i]->SetupData(rows[i]);
    }

    [[nodiscard]] std::vector<Controllers::Markable*> GetElements() override {
        std::vector<Controllers::Markable*> out;
        for (Controllers::TypeWithObstaclesEnemyController* c : _enemyControllers)
            for (Controllers::Markable* m : c->GetElements()) out.push_back(m);
        return out;
    }

protected:
    void OnEnemyFinsihed(Controllers::PlayerWithObstaclesController& runner, ControllerBase& controller) override {
        EnemyManager::OnEnemyFinsihed(runner, controller);
        EnemyFinishAction.Raise();
    }
};

}  // namespace Assets::Scripts::Managers
