#pragma once
// A rival of the KeyDash race: steps its runner on a timer of _timeToWriteSymble seconds per character.
// The timer counts frame time; when it drops below 0 the rival steps (wall, runner, one lane cube) and the
// timer restarts from the full period, so the overshoot is dropped and a rival steps at most once per frame.

#include <limits>

#include "Scripts/Controllers/EndLevelControllers/KeyDashEndLevelController.h"
#include "Scripts/Controllers/EnemyControlers/EnemyController.h"
#include "Scripts/Controllers/PlayerConrollers/PlayerKeyDashModelController.h"
#include "Scripts/Data/SO/ModePreferences.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Assets::Scripts::Models {
class PersonRestrictionModel;
class KeyDashMapModel;
}  // namespace Assets::Scripts::Models

namespace Assets::Scripts::Controllers {

class KeyDashEnemyController : public EnemyController<KeyDashEnemyModelController, KeyDashEndLevelController> {
public:
    // Authored
    KeyDashEndLevelController* _keyDashEndLevelController = nullptr;
    Engine::Transform* _restrictionModelStartTransform = nullptr;
    Models::PersonRestrictionModel* _personRestrictionModel = nullptr;
    Models::KeyDashMapModel* _keyDashMapModel = nullptr;
    Engine::GameObject* _map = nullptr;  // the lane's scenery

    [[nodiscard]] KeyDashEndLevelController* EndController() const override { return _keyDashEndLevelController; }
    void SetupModel(const Data::KeyDashEnemySetupData& row) { _timeToWriteSymble = row.TimeToWrite(); }
    void StartGame() override;
    void OnEndGame() override { _isGamePlaying = false; }
    void EnableModel(bool isEnable) override;
    [[nodiscard]] std::vector<Markable*> GetElements() override;
    // One cube on the rival's lane (the race does not call it).
    void DoMapMove();

    [[nodiscard]] float TimeToWriteSymble() const { return _timeToWriteSymble; }

    void Awake() override;
    void Update() override { DoMove(); }
    void OnDestroy() override { _arrival.Reset(); }

protected:
    void DoMove() override;

private:
    void OnRunnerFinished();

    float _timeToWriteSymble = 0.5f;  // seconds per character
    float _writingTimeLeft = std::numeric_limits<float>::max();
    Engine::Subscription _arrival;
};

}  // namespace Assets::Scripts::Controllers
