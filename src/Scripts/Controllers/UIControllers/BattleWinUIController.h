#pragma once
// The chest room's panel, shown with the battle win: each of its three buttons hides itself when clicked;
// no-thanks and continue leave for the results (the key video button's work is the chest room's).

#include "Scripts/Controllers/UIControllers/BaseUIPanelController.h"

namespace Engine {
class Button;
}

namespace Assets::Scripts::Controllers {

class BattleWinUIController : public BaseUIPanelController {
public:
    // Authored: the chest room's no-thanks, key video and continue buttons.
    Engine::Button* _skipChestsButton = nullptr;
    Engine::Button* _getKeysButton = nullptr;
    Engine::Button* _continueButton = nullptr;

    void SkipChestOnClick();
    void GetKeysOnClick();
    void ContinueOnClick();
    void MoveToResults();

    void Start() override;
    void OnDestroy() override;
};

}  // namespace Assets::Scripts::Controllers
