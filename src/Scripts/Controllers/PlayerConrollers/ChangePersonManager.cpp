/*
 * Cycles the models of the listed controllers on a button click and points the race hero at the
 * shown model's animator. Each controller keeps its own index, so lists of different lengths wrap
 * independently.
 */
#include "Scripts/Controllers/PlayerConrollers/ChangePersonManager.h"

#include "Engine/GameObject.h"
#include "Engine/Log.h"
#include "Engine/UI/Button.h"
#include "Scripts/Controllers/PlayerConrollers/PlayerKeyDashModelController.h"

namespace Assets::Scripts::Controllers {

void ChangePersonModel::EnableModel(bool isEnable) { gameObject().SetActive(isEnable); }

void ChangerPersonController::Start() { Show(_currentModelIndex); }

void ChangerPersonController::SetupNextModel() {
    // Also keeps the modulo below from dividing by zero.
    if (_changePersonModels.empty()) return;
    if (ChangePersonModel* current = _changePersonModels[static_cast<std::size_t>(_currentModelIndex)]) current->EnableModel(false);
    // With 3 models the index runs 0, 1, 2 and back to 0.
    _currentModelIndex = (_currentModelIndex + 1) % static_cast<int>(_changePersonModels.size());
    Show(_currentModelIndex);
}

void ChangerPersonController::Show(int index) {
    if (index < 0 || index >= static_cast<int>(_changePersonModels.size())) return;
    ChangePersonModel* model = _changePersonModels[static_cast<std::size_t>(index)];
    // A null slot shows nothing and leaves the hero on its previous animator; the next click moves
    // on past it.
    if (!model) return;
    model->EnableModel(true);
    if (_playerKeyDashController) _playerKeyDashController->_playerAnimator = model->PersonAnimator;
}

void ChangePersonManager::Awake() {
    // Registered under this object, which is the key OnDestroy uses to remove the listener.
    if (_changePersonButton) _changePersonButton->onClick.AddListener(this, [this] { OnClicked(); });
}

void ChangePersonManager::OnDestroy() {
    if (_changePersonButton) _changePersonButton->onClick.RemoveListeners(this);
}

void ChangePersonManager::OnClicked() {
    Engine::Log::Info("Call");
    for (ChangerPersonController* controller : _changerPersonControllers)
        if (controller) controller->SetupNextModel();
}

}  // namespace Assets::Scripts::Controllers
