/*
 * Drives the hero's side of the race by passing each call to whichever of the wall, hero, map and
 * text objects are set; an unset one is skipped and the rest still act. EnableLevelEnviroment puts
 * the wall and the hero at their starts, and DoMove then advances wall, hero and lane together.
 * The finish is split into two calls, DoFinishMove for the wall and DoFinishBattle for the hero.
 */
#include "Scripts/Controllers/EnvironmentControllers/KeyDashEnvironmentController.h"

#include "Engine/GameObject.h"
#include "Engine/Transform.h"
#include "Engine/UI/Label.h"
#include "Scripts/Controllers/PlayerConrollers/PlayerKeyDashModelController.h"
#include "Scripts/Models/MapModels/KeyDashMapModel.h"
#include "Scripts/Models/PersonRestrictionModel.h"
#include "Wordloom/Scripts/Text/InputSequence.h"

namespace Assets::Scripts::Controllers {

void KeyDashEnvironmentController::EnableLevelEnviroment(bool isEnable) {
    if (_keyDashMapModel) _keyDashMapModel->EnableMap(isEnable);
    if (_keyDashInputSequence) _keyDashInputSequence->gameObject().SetActive(isEnable);
    if (_playerModelController) _playerModelController->gameObject().SetActive(isEnable);
    if (_personRestrictionModel) _personRestrictionModel->gameObject().SetActive(isEnable);
    if (!isEnable) return;
    // Start positions are applied only when the scene is shown, after the objects have been
    // activated; hiding returns before this.
    if (_personRestrictionModel && _restrictionModelStartTransform) {
        const Engine::Vector3 p = _restrictionModelStartTransform->position();
        _personRestrictionModel->SetStartPosition(p.x, p.y, p.z);
    }
    if (_playerModelController && _startPosTransform) _playerModelController->SetActivePlayer(*_startPosTransform);
}

void KeyDashEnvironmentController::EnableText(bool isEnable) {
    if (_textLabel) _textLabel->SetEnabled(isEnable);
}

std::vector<Markable*> KeyDashEnvironmentController::GetElements() {
    if (!_playerModelController) return {};
    return {_playerModelController};
}

void KeyDashEnvironmentController::DoMove() {
    // The hero runs until it touches the wall, which zeroes its velocity, so the wall steps ahead
    // first to give it room.
    if (_personRestrictionModel) _personRestrictionModel->DoMove();
    if (_playerModelController) _playerModelController->DoMove();
    if (_keyDashMapModel) _keyDashMapModel->InstantiateCubeModel();
}

void KeyDashEnvironmentController::DoFinishMove() {
    if (_personRestrictionModel) _personRestrictionModel->DoFinishMove();
}

void KeyDashEnvironmentController::DoFinishBattle() {
    if (_playerModelController) _playerModelController->DoFinishMove();
}

void KeyDashEnvironmentController::DoMapMove() {
    if (_keyDashMapModel) _keyDashMapModel->InstantiateCubeModel();
}

}  // namespace Assets::Scripts::Controllers
