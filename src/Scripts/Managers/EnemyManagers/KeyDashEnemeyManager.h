#pragma once
// The two rivals of the KeyDash race.

#include "Scripts/Controllers/EndLevelControllers/KeyDashEndLevelController.h"
#include "Scripts/Controllers/EnemyControlers/KeyDashEnemyController.h"
#include "Scripts/Data/SO/ModePreferences.h"
#include "Scripts/Managers/EnemyManagers/EnemyManager.h"

namespace Assets::Scripts::Managers {

class KeyDashEnemeyManager
    : public EnemyManager<Controllers::KeyDashEnemyController, Data::KeyDashEnemySetupData,
                          Controllers::KeyDashEnemyModelController, Controllers::KeyDashEndLevelController> {
public:
    // Gives rival controller i row i; a controller without a row keeps its pace (the boot check refuses
    // such data).
    void SetupEnemiesData(const std::vector<Data::KeyDashEnemySetupData>& rows) override {
        for (std::size_t i = 0; i < _enemyControllers.size() && i < rows.size(); ++i)
            _enemyControllers[i]->SetupModel(rows[i]);
    }

    [[nodiscard]] std::vector<Controllers::Markable*> GetElements() override {
        std::vector<Controllers::Markable*> out;
        for (Controllers::KeyDashEnemyController* c : _enemyControllers)
            for (Controllers::Markable* m : c->GetElements()) out.push_back(m);
        return out;
    }
};

}  // namespace Assets::Scripts::Managers
