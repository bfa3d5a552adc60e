/*
 * Switches the two environments on and off and makes the stickmen of the battle royale fall. A
 * stickman's state changes through EnableModel: the environment calls it to set the scene up or
 * take it down, and a fall calls it at its end to make the stickman disappear. A kick only starts
 * the fall routine, so the caller does not wait for it.
 */
#include "Scripts/Models/BattleRoyale/BattleRoyaleModels.h"

#include "Engine/GameObject.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Transform.h"
#include "Engine/UI/Label.h"

namespace Assets::Scripts::Models {

void BattleRoyaleEnemyModel::EnableModel(bool isEnable) {
    // A fall still waiting out its seconds would otherwise switch off a stickman that has just
    // been enabled again.
    StopRoutine(_killCor);
    _killCor = {};
    _isAlive = isEnable;
    gameObject().SetActive(isEnable);
    if (!isEnable) return;
    if (_stickmanStandObject) _stickmanStandObject->SetActive(true);
    if (_enemyRigidbody) {
        // The fall left the body to physics, so it is made kinematic again before it is put back
        // in place.
        _enemyRigidbody->isKinematic = true;
        if (_stickmanDefaultPosTransform) _enemyRigidbody->transform().SetPosition(_stickmanDefaultPosTransform->position());
    }
}

void BattleRoyaleEnemyModel::KillStickMan() {
    if (!_isAlive) return;
    _killCor = StartRoutine(KillCor());
}

Engine::Routine BattleRoyaleEnemyModel::KillCor() {
    // Cleared before the wait, so a second kick during the fall finds the stickman no longer alive
    // and starts nothing.
    _isAlive = false;
    if (_stickmanStandObject) _stickmanStandObject->SetActive(false);
    if (_enemyRigidbody) _enemyRigidbody->isKinematic = false;
    co_await Engine::Seconds(kFallSeconds);
    _killCor = {};  // this routine ends here: EnableModel must not stop it from inside
    EnableModel(false);
}

}  // namespace Assets::Scripts::Models

namespace Assets::Scripts::Controllers {

void BattleRoyaleEnvironmentController::EnableLevelEnviroment(bool isEnable) {
    if (_playerStandModel) _playerStandModel->SetActive(isEnable);
    if (_playerModelController) _playerModelController->gameObject().SetActive(isEnable);
    // The entries are used unchecked, here and in the kicks, so the list must not hold null.
    for (Models::BattleRoyaleEnemyModel* stickman : _battleRoyaleEnemyModels) stickman->EnableModel(isEnable);
    if (isEnable && _playerModelController && _startPosTransform) _playerModelController->SetActivePlayer(*_startPosTransform);
}

void BattleRoyaleEnvironmentController::EnableText(bool isEnable) {
    if (_textLabel) _textLabel->SetEnabled(isEnable);
}

void BattleRoyaleEnvironmentController::KickAllEnemies() {
    for (Models::BattleRoyaleEnemyModel* stickman : _battleRoyaleEnemyModels) stickman->KillStickMan();
}

// Relies on KillCor clearing _isAlive as soon as it is started; otherwise the next pass would find
// the same stickman again.
void BattleRoyaleEnvironmentController::KickEnemies(int count) {
    for (int i = 0; i < count; ++i) {
        Models::BattleRoyaleEnemyModel* alive = nullptr;
        for (Models::BattleRoyaleEnemyModel* stickman : _battleRoyaleEnemyModels)
            if (stickman->IsAlive()) {
                alive = stickman;
                break;
            }
        if (!alive) return;
        alive->KillStickMan();
    }
}

void TypeWritterEnvironmentController::EnableLevelEnviroment(bool isEnable) {
    if (_map) _map->SetActive(isEnable);
    if (_playerModelController) _playerModelController->gameObject().SetActive(isEnable);
    // The player's object is activated first and then handed its start position; switching off
    // places nothing.
    if (isEnable && _playerModelController && _startPosTransform) _playerModelController->SetActivePlayer(*_startPosTransform);
}

void TypeWritterEnvironmentController::EnableText(bool isEnable) {
    if (_textLabel) _textLabel->SetEnabled(isEnable);
}

}  // namespace Assets::Scripts::Controllers
