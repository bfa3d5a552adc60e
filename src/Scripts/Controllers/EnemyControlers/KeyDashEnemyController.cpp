/*
 * Runs a race rival from a frame countdown and passes its runner's arrival on as
 * EnemyFinishAction. EnableModel prepares the lane, StartGame arms the countdown, and the
 * per-frame DoMove does nothing until then. The arrival comes from the finish line through the
 * runner's DoFinishAction, not from this class measuring distance.
 */
#include "Scripts/Controllers/EnemyControlers/KeyDashEnemyController.h"

#include "Engine/GameObject.h"
#include "Engine/Scene.h"
#include "Engine/Transform.h"
#include "Scripts/Models/MapModels/KeyDashMapModel.h"
#include "Scripts/Models/PersonRestrictionModel.h"

namespace Assets::Scripts::Controllers {

void KeyDashEnemyController::Awake() {
    // The subscription is kept in _arrival so that OnDestroy can drop it; the lambda captures this
    // and must not outlive the controller.
    if (_enemyModel) _arrival = _enemyModel->DoFinishAction.Connect([this] { OnRunnerFinished(); });
}

void KeyDashEnemyController::OnRunnerFinished() {
    if (_enemyModel) EnemyFinishAction.Raise(*_enemyModel, *this);
}

void KeyDashEnemyController::EnableModel(bool isEnable) {
    if (isEnable) {
        if (_enemyModel) _enemyModel->SetActivePlayer();
        if (_personRestrictionModel && _restrictionModelStartTransform) {
            const Engine::Vector3 p = _restrictionModelStartTransform->position();
            _personRestrictionModel->SetStartPosition(p.x, p.y, p.z);
        }
    }
    if (_personRestrictionModel) _personRestrictionModel->gameObject().SetActive(isEnable);
    if (_keyDashMapModel) {
        // A lane that is already on is switched off first, so enabling starts from the off state.
        _keyDashMapModel->EnableMap(false);
        _keyDashMapModel->EnableMap(isEnable);
    }
    if (_map) _map->SetActive(isEnable);
    if (_enemyModel) _enemyModel->gameObject().SetActive(isEnable);
}

void KeyDashEnemyController::StartGame() {
    if (_enemyModel) _enemyModel->SetActivePlayer();
    _isGamePlaying = true;
    // Starts from a full period, so the first step comes one period after the start, not at once.
    _writingTimeLeft = _timeToWriteSymble;
}

std::vector<Markable*> KeyDashEnemyController::GetElements() {
    if (!_enemyModel) return {};
    return {_enemyModel};
}

void KeyDashEnemyController::DoMapMove() {
    if (_keyDashMapModel) _keyDashMapModel->InstantiateCubeModel();
}

void KeyDashEnemyController::DoMove() {
    if (!_isGamePlaying) return;
    _writingTimeLeft -= scene().time().DeltaTime();
    // With a period of 0.5 and frames of 0.2 s the countdown reads 0.3, 0.1, -0.1: the rival steps
    // on the third frame and restarts at 0.5, not 0.4. Exactly 0 still waits.
    if (_writingTimeLeft >= 0) return;
    if (_personRestrictionModel) _personRestrictionModel->DoMove();
    if (_enemyModel) _enemyModel->DoMove();
    if (_keyDashMapModel) _keyDashMapModel->InstantiateCubeModel();
    _writingTimeLeft = _timeToWriteSymble;
}

}  // namespace Assets::Scripts::Controllers
