/*
 * Moves the pursuer entirely by tweens on its own transform, with no per-frame code. Approach and
 * knock-back drive the same transform, so the running move is killed before another begins;
 * otherwise both would write the position.
 */
#include "Scripts/Controllers/EnemyControlers/ThrowTypeEnemyController.h"

#include "Engine/GameObject.h"
#include "Engine/Scene.h"
#include "Engine/Transform.h"
#include "Engine/Tween/TweenRunner.h"

namespace Assets::Scripts::Controllers {

Engine::Vector3 ThrowTypeEnemyController::StartPosition() const {
    return _startPoint ? _startPoint->position() : transform().position();
}

// From a start at z = 0 with direction (0, 0, 1) this is z = 6. The direction is not normalised,
// so a longer vector lengthens the approach.
Engine::Vector3 ThrowTypeEnemyController::ApproachEnd() const {
    return StartPosition() + _overtakeDirection * kApproachLength;
}

void ThrowTypeEnemyController::EnableModel(bool isEnable) {
    transform().SetPosition(StartPosition());
    scene().tweens().Kill(transform());
    if (_enemyModel) _enemyModel->gameObject().SetActive(isEnable);
}

void ThrowTypeEnemyController::StartGame() {
    _isGamePlaying = true;
    DoMove();
}

void ThrowTypeEnemyController::DoMove() {
    scene().tweens().Kill(transform());
    // The duration is fixed, so an approach begun partway covers the shorter distance more slowly.
    scene().tweens().MoveTo(transform(), ApproachEnd(), OvertakeDuration, {.easing = Engine::Easing::Linear});
}

void ThrowTypeEnemyController::ReceiveAttack() {
    if (_enemyModel) _enemyModel->OnHitted();
    scene().tweens().Kill(transform());
    // The knock-back chains into DoMove on completion, which resumes the pursuit.
    scene().tweens().MoveTo(transform(), StartPosition(), _pushDuration, {.onComplete = [this] { DoMove(); }});
}

void ThrowTypeEnemyController::OnTargetReceived(Engine::Transform* /*target*/) {
    if (_enemyModel) _enemyModel->DoAttack();
}

void ThrowTypeEnemyController::OnEndGame() {
    _isGamePlaying = false;
    // DoMove does not test _isGamePlaying, so clearing the flag would not halt a move already
    // running.
    scene().tweens().Kill(transform());
}

void ThrowTypeEnemyController::DoStop() { scene().tweens().Kill(transform()); }

}  // namespace Assets::Scripts::Controllers
