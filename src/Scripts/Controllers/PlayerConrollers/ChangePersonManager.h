#pragma once
// Switching the race hero's visible model on a button press: the button cycles every controller of the list
// to its next model, whose animation controller the hero then drives.

#include <vector>

#include "Engine/Component.h"

namespace Engine {
class Animator;
class Button;
}  // namespace Engine

namespace Assets::Scripts::Controllers {

class PlayerKeyDashModelController;

// One switchable model of the hero.
class ChangePersonModel : public Engine::Component {
public:
    // Authored
    Engine::Animator* PersonAnimator = nullptr;

    void EnableModel(bool isEnable);
};

class ChangerPersonController : public Engine::Component {
public:
    // Authored
    std::vector<ChangePersonModel*> _changePersonModels;
    PlayerKeyDashModelController* _playerKeyDashController = nullptr;

    // The current model off, the next one (round to the first after the last) on and given to the hero.
    void SetupNextModel();
    [[nodiscard]] int CurrentModelIndex() const { return _currentModelIndex; }

    void Start() override;

private:
    void Show(int index);

    int _currentModelIndex = 0;
};

class ChangePersonManager : public Engine::Component {
public:
    // Authored
    Engine::Button* _changePersonButton = nullptr;
    std::vector<ChangerPersonController*> _changerPersonControllers;

    void Awake() override;
    void OnDestroy() override;

private:
    void OnClicked();
};

}  // namespace Assets::Scripts::Controllers
