/*
 * Handles the buttons of the in-round, lose, main menu and results panels and turns clicks into
 * requests on the base panel's signals. A handler that leaves a panel closes it first, then raises
 * OpenPanelAction for the next panel and, where the game state changes too, OpenExtraStateAction.
 * The lose panel adds a timed menu button and a rewarded video, while the menu and the results
 * share the leaderboard gate kept by ButtonLauncher.
 */
#include "Scripts/Controllers/UIControllers/GameFlowPanels.h"

#include <functional>

#include "Engine/GameObject.h"
#include "Engine/Ref.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Scripts/Controllers/UIControllers/ButtonLauncher.h"
#include "Scripts/Managers/AdsManager.h"
#include "Scripts/Managers/AnalyticsManager.h"

namespace Assets::Scripts::Controllers {

using Enum::AnalyticsEnum;
using Enum::LevelManagerEnum;
using Enum::PanelTypeEnum;
using Managers::AnalyticsManager;

namespace {
// The owner is stored with the listener so that Unbind can remove it later without knowing the
// handler. A button that is not set is skipped.
void Bind(Engine::Button* button, Engine::Component* owner, std::function<void()> handler) {
    if (button) button->onClick.AddListener(owner, std::move(handler));
}
void Unbind(Engine::Button* button, const Engine::Component* owner) {
    if (button) button->onClick.RemoveListeners(owner);
}
}  // namespace

// --- In-round panel ----------------------------------------------------------------------------------------

void GameUIPanelController::EnableKeyBoard(bool on) {
    // The keyboard has its own canvas, so it can be switched while the panel stays open.
    if (_keyBoardCanvas) _keyBoardCanvas->SetEnabled(on);
}

// --- Lose panel --------------------------------------------------------------------------------------------

void LooseUIPanelController::Awake() {
    Bind(_nextLevelButton, this, [this] { OnSkipClicked(); });
    Bind(_menuButton, this, [this] { OnMenuClicked(); });
}

void LooseUIPanelController::SetMenuButtonShown(bool shown) {
    if (_menuButton) _menuButton->gameObject().SetActive(shown);
}

// Waits out the delay before offering the way to the menu. OpenPanel and ClosePanel stop this
// routine, so it finishes only if the panel stays open for the whole delay.
Engine::Routine LooseUIPanelController::ShowMenuButtonAfterDelay() {
    co_await Engine::Seconds(_skipDelay);
    SetMenuButtonShown(true);
}

void LooseUIPanelController::OpenPanel() {
    BaseUIPanelController::OpenPanel();
    // Reopening restarts the delay. With a delay of 3 seconds, a panel opened at 0 and again at 2
    // would otherwise show the button at 3 instead of 5.
    StopRoutine(_menuTimer);
    SetMenuButtonShown(false);
    _menuTimer = StartRoutine(ShowMenuButtonAfterDelay());
}

void LooseUIPanelController::ClosePanel() {
    BaseUIPanelController::ClosePanel();
    // A timer left running would show the menu button after the panel has closed.
    StopRoutine(_menuTimer);
    _menuTimer = {};
    SetMenuButtonShown(false);
}

void LooseUIPanelController::OnSkipClicked() {
    AnalyticsManager::Instance().LogEvent(AnalyticsEnum::Ads_game_skip_round_click);
    // Without an advertising manager the click is logged and the panel stays as it is.
    if (!_adsManager) return;
    _adsManager->ShowRewardVideo(
        [self = Engine::Ref<LooseUIPanelController>(this)](bool watched) {
            LooseUIPanelController* panel = self.Get();
            if (!watched || !panel) return;  // no video: the offer stays
            // Closing first stops the menu timer before listeners react to the signal.
            panel->ClosePanel();
            // A watched video reports the round as won, and the success event is logged only on
            // this path.
            panel->MoveToNextLevelAction.Raise(true);
            AnalyticsManager::Instance().LogEvent(AnalyticsEnum::Ads_game_skip_round_success);
        },
        true, false);
}

void LooseUIPanelController::OnMenuClicked() {
    ClosePanel();
    // Only asks to leave; what follows is up to the listener.
    BackToMenuTryAction.Raise();
    AnalyticsManager::Instance().LogEvent(AnalyticsEnum::Game_skip_round_dicline);
}

// --- Main menu ---------------------------------------------------------------------------------------------

void MainUIPanelController::Awake() {
    Bind(_shopOpenButton, this, [this] { OnShopClicked(); });
    Bind(_prepareGameButton, this, [this] { OnPrepareGameClicked(); });
    Bind(_settingsOpenButton, this, [this] { OnSettingsClicked(); });
    Bind(_openStoreButton, this, [this] { OnStoreClicked(); });
    // Both store buttons lead to the same handler, so their clicks are logged as the same event.
    Bind(_openStoreFromCoinsButton, this, [this] { OnStoreClicked(); });
    Bind(_openLeaderboardButton, this, [this] { OnLeaderboardClicked(); });
    Bind(_closeLeaderboardPopUpButton, this, [this] { OnCloseLeaderboardPopUpClicked(); });
}

void MainUIPanelController::OnDestroy() {
    for (Engine::Button* b : {_shopOpenButton, _prepareGameButton, _settingsOpenButton, _openStoreButton,
                              _openStoreFromCoinsButton, _openLeaderboardButton, _closeLeaderboardPopUpButton})
        Unbind(b, this);
}

void MainUIPanelController::OnShopClicked() {
    ClosePanel();
    OpenPanelAction.Raise(PanelTypeEnum::Shop);
    // The shop is a game state as well as a panel, so both signals are raised, the panel first.
    OpenExtraStateAction.Raise(LevelManagerEnum::Shop, true);
    AnalyticsManager::Instance().LogEvent(AnalyticsEnum::Menu_heroes_click);
}

void MainUIPanelController::OnPrepareGameClicked() {
    ClosePanel();
    OpenPanelAction.Raise(PanelTypeEnum::Lobby);
    // The lobby panel is paired with the FakeLobby state; the round itself is not started here.
    OpenExtraStateAction.Raise(LevelManagerEnum::FakeLobby, true);
    AnalyticsManager::Instance().LogEvent(AnalyticsEnum::Menu_start_click);
    // The session start is logged on leaving the menu for the lobby, in addition to the click
    // event.
    AnalyticsManager::Instance().LogSessionStartEvent();
}

void MainUIPanelController::OnSettingsClicked() {
    ClosePanel();
    // Settings changes only the panel, so no state is requested and the game stays in its current
    // one.
    OpenPanelAction.Raise(PanelTypeEnum::Settings);
    AnalyticsManager::Instance().LogEvent(AnalyticsEnum::Menu_settings_click);
}

void MainUIPanelController::OnStoreClicked() {
    AnalyticsManager::Instance().LogEvent(AnalyticsEnum::Menu_store_click);
    ClosePanel();
    // Like the settings, the store is a panel without a state of its own.
    OpenPanelAction.Raise(PanelTypeEnum::Store);
}

void MainUIPanelController::OnLeaderboardClicked() {
    AnalyticsManager::Instance().LogEvent(AnalyticsEnum::Menu_leaderboard_click);
    // A closed gate shows the pop-up over the menu, which stays open. Without a launcher the
    // leaderboard counts as open.
    if (_buttonLauncher && !_buttonLauncher->IsEnabled()) {
        if (_leaderboardPopUp) _leaderboardPopUp->SetActive(true);
        return;
    }
    ClosePanel();
    OpenPanelAction.Raise(PanelTypeEnum::Leaderboard);
}

void MainUIPanelController::OnCloseLeaderboardPopUpClicked() {
    if (_leaderboardPopUp) _leaderboardPopUp->SetActive(false);
}

// --- Results -----------------------------------------------------------------------------------------------

void ResultsUIPanelController::Awake() {
    Bind(_backToMenuButton, this, [this] { OnBackToMenuClicked(); });
    Bind(_leaderboardButton, this, [this] { OnLeaderboardClicked(); });
    Bind(_startBattleButton, this, [this] { OnStartBattleClicked(); });
    Bind(_shopButton, this, [this] { OnShopClicked(); });
}

void ResultsUIPanelController::OnDestroy() {
    // Removal goes by owner, so the handlers, which capture this panel, cannot run after it is
    // destroyed.
    for (Engine::Button* b : {_backToMenuButton, _leaderboardButton, _startBattleButton, _shopButton}) Unbind(b, this);
}

void ResultsUIPanelController::OpenPanel() {
    BaseUIPanelController::OpenPanel();
    // The gate is read again at each opening, since the battle just played may have opened it. As
    // in the menu, a missing launcher means the button is shown.
    if (_leaderboardButton)
        _leaderboardButton->gameObject().SetActive(!_buttonLauncher || _buttonLauncher->IsEnabled());
}

void ResultsUIPanelController::OnStartBattleClicked() {
    ClosePanel();
    // Starts the next round directly, without passing through the menu or the lobby.
    StartGameAction.Raise();
}

void ResultsUIPanelController::OnShopClicked() {
    ClosePanel();
    OpenPanelAction.Raise(PanelTypeEnum::Shop);
    OpenExtraStateAction.Raise(LevelManagerEnum::Shop, true);
}

void ResultsUIPanelController::OnLeaderboardClicked() {
    ClosePanel();
    // No gate check is needed on the click, because OpenPanel hides this button while the gate is
    // closed.
    OpenPanelAction.Raise(PanelTypeEnum::Leaderboard);
}

void ResultsUIPanelController::OnBackToMenuClicked() {
    ClosePanel();
    OpenPanelAction.Raise(PanelTypeEnum::Main);
    // The panel signal alone would leave the game in its current state, so the menu state is
    // requested too.
    OpenExtraStateAction.Raise(LevelManagerEnum::MainMenu, true);
}

}  // namespace Assets::Scripts::Controllers
