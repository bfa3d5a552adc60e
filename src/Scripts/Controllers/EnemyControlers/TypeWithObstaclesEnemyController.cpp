/*
 * Runs two things side by side while the game plays: the runner moves on every frame, and a
 * countdown triggers the breaking of a tower. Breaking is split in two, since the tower falls when
 * the approach tween completes, not when the countdown expires. The rival finishes once no
 * enabled, undestroyed tower is left in the builder's list.
 */
#include "Scripts/Controllers/EnemyControlers/TypeWithObstaclesEnemyController.h"

#include "Engine/Animation/Animator.h"
#include "Engine/GameObject.h"
#include "Engine/Ref.h"
#include "Engine/Scene.h"
#include "Engine/Transform.h"
#include "Engine/Tween/TweenRunner.h"
#include "Scripts/ObstacleBuilder.h"

namespace Assets::Scripts::Controllers {

void TypeWithObstaclesEnemyController::SetupData(const Data::TypeWithObstaclesEnemySetupData& row) {
    if (_enemyModel) {
        _enemyModel->SetType(Enum::UnitType::Enemy);
        _enemyModel->SetMaxSpeed(row.EnemySpeed());
    }
    _timeToWriteSymble = row.TimeToWrite();
}

// Showing builds the lane's towers and hiding clears them, so a new round gets a fresh set.
void TypeWithObstaclesEnemyController::EnableModel(bool isEnable) {
    if (isEnable) {
        if (_enemyModel) _enemyModel->SetActivePlayer();
        if (_obstacleBuilder) {
            for (Models::ObstacleModel* tower : _obstacleBuilder->CreateModels(kTowers, &_obstacleBuilder->transform()))
                tower->SetTowerLength(scene().random().Range(3, 6));
        }
        // The countdown is armed here but runs down only after StartGame, because DoMove returns
        // early until then.
        _writingTimeLeft = _timeToWriteSymble;
    } else if (_obstacleBuilder) {
        _obstacleBuilder->ClearModels();
    }
    if (_enemyModel) _enemyModel->gameObject().SetActive(isEnable);
    if (_map) _map->SetActive(isEnable);
}

std::vector<Markable*> TypeWithObstaclesEnemyController::GetElements() {
    if (!_enemyModel) return {};
    return {_enemyModel};
}

void TypeWithObstaclesEnemyController::DoMove() {
    if (!_isGamePlaying) return;
    // Comes before the countdown test, so the runner also moves on frames that break nothing.
    if (_enemyModel) _enemyModel->DoMove();
    _writingTimeLeft -= scene().time().DeltaTime();
    if (_writingTimeLeft >= 0) return;
    _writingTimeLeft = _timeToWriteSymble;
    BreakNextObstacle();
}

// Takes the first standing tower in list order. With no builder or no standing tower the rival
// finishes at once.
void TypeWithObstaclesEnemyController::BreakNextObstacle() {
    Models::ObstacleModel* tower = nullptr;
    if (_obstacleBuilder)
        for (Models::ObstacleModel* t : _obstacleBuilder->ObstacleWithTextModels())
            if (t && !t->IsDestroyed() && t->IsEnabled) {
                tower = t;
                break;
            }
    if (!tower) {
        DoFinish();
        return;
    }
    if (!_enemyModel) return;
    if (_enemyModel->_playerAnimator) _enemyModel->_playerAnimator->SetTrigger("Punch");
    // Stops two units short of the tower along this object's right axis and half a unit up:
    // unrotated, a tower at (10, 0, 0) gives (8, 0.5, 0).
    const Engine::Vector3 goal = tower->transform().position() - transform().right() * 2.0f + transform().up() * 0.5f;
    // The tower or this controller may be destroyed during the half second of the move, so the
    // callback holds references it can test instead of raw pointers.
    Engine::Ref<Models::ObstacleModel> target(tower);
    Engine::Ref<TypeWithObstaclesEnemyController> self(this);
    scene().tweens().MoveTo(_enemyModel->transform(), goal, 0.5f, {.onComplete = [target, self] {
        Models::ObstacleModel* t = target.Get();
        TypeWithObstaclesEnemyController* me = self.Get();
        if (!t || !me) return;
        t->SetElementsDestroyable();
        t->BreakObstacle();
        // Looks again after the break, so the last tower ends the run immediately instead of one
        // period later.
        bool standing = false;
        if (me->_obstacleBuilder)
            for (Models::ObstacleModel* other : me->_obstacleBuilder->ObstacleWithTextModels())
                standing = standing || (other && !other->IsDestroyed() && other->IsEnabled);
        if (!standing) me->DoFinish();
    }});
}

void TypeWithObstaclesEnemyController::DoFinish() {
    // Cleared before the signal, so listeners already see the rival as not playing and later
    // frames no longer move it.
    _isGamePlaying = false;
    if (_enemyModel) {
        EnemyFinishAction.Raise(*_enemyModel, *this);
        _enemyModel->DoFinishMove();
    }
}

}  // namespace Assets::Scripts::Controllers
