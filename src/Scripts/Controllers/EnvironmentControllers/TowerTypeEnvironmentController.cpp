/*
 * Plays the hero's way down a tower, one block for each OnBlockDone call. SetTower has to stack
 * the blocks first, since target heights are read from whichever block is on top at that moment.
 * The rise tween ends in DoFall, which removes the block, drops the hero to the new top and
 * announces the hit. Both tweens keep the x and z read when they start and change just the height.
 */
#include "Scripts/Controllers/EnvironmentControllers/TowerTypeEnvironmentController.h"

#include "Engine/GameObject.h"
#include "Engine/Scene.h"
#include "Engine/Transform.h"
#include "Engine/Tween/TweenRunner.h"
#include "Scripts/Models/ObstacleModel.h"

namespace Assets::Scripts::Controllers {

float TowerTypeEnvironmentController::TopY() const {
    if (!_towerModel) return 0;
    const Models::ObstacleParticle* top = _towerModel->GetUpperParticle();
    return top ? top->transform().position().y : _towerModel->transform().position().y;
}

Models::ObstacleModel* TowerTypeEnvironmentController::SetTower(int length) {
    if (!_towerModel) return nullptr;
    _towerModel->SetTowerLength(length);
    if (_playerModelController && _playerModelController->_startPlayerTransformPos) {
        const Models::ObstacleParticle* top = _towerModel->GetUpperParticle();
        // With no top block the start falls back to the tower's own position.
        _playerModelController->_startPlayerTransformPos->SetPosition(top ? top->transform().position()
                                                                          : _towerModel->transform().position());
    }
    return _towerModel;
}

void TowerTypeEnvironmentController::EnableLevelEnviroment(bool isEnable) {
    if (_playerModelController) {
        _playerModelController->gameObject().SetActive(isEnable);
        if (isEnable) {
            _playerModelController->SetActivePlayer();
            // Set after SetActivePlayer so that _startTransfromPoint, when present, decides the
            // hero's position.
            if (_startTransfromPoint) _playerModelController->transform().SetPosition(_startTransfromPoint->position());
        }
    }
    if (_towerModel) {
        _towerModel->gameObject().SetActive(isEnable);
        _towerModel->EnableObstacle(isEnable);
    }
}

void TowerTypeEnvironmentController::OnBlockDone() {
    if (!_playerModelController) return;
    _playerModelController->DoMove();
    if (_isDescent) {
        DoFall();
        return;
    }
    Engine::Transform& hero = _playerModelController->transform();
    const Engine::Vector3 at = hero.position();
    // With the top block at y = 3 the hero rises to 4; the block is removed only when the rise
    // completes.
    scene().tweens().MoveTo(hero, {at.x, TopY() + 1, at.z}, _jumpUpDuration, {.onComplete = [this] { DoFall(); }});
}

void TowerTypeEnvironmentController::DoFall() {
    // Read before the removal, because afterwards the top is already the next block or none.
    const bool hadBlock = _towerModel && _towerModel->GetUpperParticle();
    if (_towerModel) _towerModel->DestroyUpperParticle();
    if (!_playerModelController) return;
    _playerModelController->DoPunch();
    Engine::Transform& hero = _playerModelController->transform();
    const Engine::Vector3 at = hero.position();
    scene().tweens().MoveTo(hero, {at.x, TopY(), at.z}, _jumpDownDuration, {.onComplete = [this] { _isDescent = false; }});
    // The last block's fall lands on the base; the round is already complete, so it is not announced.
    const bool landsOnBlock = _towerModel && _towerModel->GetUpperParticle();
    // A tower of 3 announces twice: the falls that leave 2 and 1 blocks count, the one that leaves
    // 0 does not, nor does a call on an empty tower.
    if (!hadBlock || !landsOnBlock) return;
    if (Announcer::OnTriggeredCount() == 0) return;
    Announcer::Packer args;
    args.Event = Enum::MechanicsEvents::OnObstacleDestroyed;
    args.Sender = this;
    Announcer::RaiseOnTriggered(args);
}

void TowerTypeEnvironmentController::DoFinishMove() {
    if (_playerModelController) _playerModelController->DoFinishMove();
}

}  // namespace Assets::Scripts::Controllers
