#pragma once
// The panels of the game flow: the in-round panel, the lose panel, the main menu and the results panel.
// Each button handler first closes its own panel unless stated otherwise, then raises the base's callbacks.

#include "Engine/Routine.h"
#include "Scripts/Controllers/UIControllers/BaseUIPanelController.h"

namespace Engine {
class Button;
class Canvas;
class GameObject;
}  // namespace Engine

namespace Assets::Scripts::Managers {
class AdsManager;
}

namespace Assets::Scripts::Controllers {

class ButtonLauncher;

// The in-round panel; the typing modes switch the on-screen keyboard with it.
class GameUIPanelController : public BaseUIPanelController {
public:
    // Authored
    Engine::Canvas* _keyBoardCanvas = nullptr;

    void EnableKeyBoard(bool on);
};

// The lose panel: a rewarded video counts the round as won; the menu button, shown only after the skip offer
// ran for _skipDelay seconds, leaves the battle.
class LooseUIPanelController : public BaseUIPanelController {
public:
    // Authored
    Managers::AdsManager* _adsManager = nullptr;
    Engine::Button* _nextLevelButton = nullptr;  // the skip offer
    Engine::Button* _menuButton = nullptr;       // on an object of its own, shown and hidden
    float _skipDelay = 3;                        // seconds (scaled) before the menu button shows

    void Awake() override;
    // Opening restarts the menu button's timer; closing cancels it and hides the button, so a panel closed
    // and opened again within the delay still shows the full skip window.
    void ClosePanel() override;
    void OpenPanel() override;
    // What the menu button does: close, leave the battle, log.
    void OnMenuClicked();

private:
    void OnSkipClicked();
    void SetMenuButtonShown(bool shown);
    Engine::Routine ShowMenuButtonAfterDelay();

    Engine::RoutineHandle _menuTimer;
};

// The main menu.
class MainUIPanelController : public BaseUIPanelController {
public:
    // Authored
    Engine::Button* _shopOpenButton = nullptr;
    Engine::Button* _prepareGameButton = nullptr;
    Engine::Button* _settingsOpenButton = nullptr;
    Engine::Button* _openStoreFromCoinsButton = nullptr;
    Engine::Button* _openStoreButton = nullptr;
    Engine::Button* _openLeaderboardButton = nullptr;
    Engine::Button* _closeLeaderboardPopUpButton = nullptr;
    Engine::GameObject* _leaderboardPopUp = nullptr;  // tells that the leaderboard is not open yet
    ButtonLauncher* _buttonLauncher = nullptr;        // the leaderboard gate

    void Awake() override;
    void OnDestroy() override;

private:
    void OnShopClicked();
    void OnPrepareGameClicked();
    void OnSettingsClicked();
    void OnStoreClicked();
    void OnLeaderboardClicked();
    void OnCloseLeaderboardPopUpClicked();
};

// The results panel at the end of a battle.
class ResultsUIPanelController : public BaseUIPanelController {
public:
    // Authored
    Engine::Button* _backToMenuButton = nullptr;
    Engine::Button* _leaderboardButton = nullptr;
    Engine::Button* _startBattleButton = nullptr;
    Engine::Button* _shopButton = nullptr;
    ButtonLauncher* _buttonLauncher = nullptr;

    void Awake() override;
    void OnDestroy() override;
    // Shows the leaderboard button only while the gate is open.
    void OpenPanel() override;

private:
    void OnBackToMenuClicked();
    void OnLeaderboardClicked();
    void OnStartBattleClicked();
    void OnShopClicked();
};

}  // namespace Assets::Scripts::Controllers
