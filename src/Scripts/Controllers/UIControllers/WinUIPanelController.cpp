#include "Scripts/Controllers/UIControllers/WinUIPanelController.h"

#include "Engine/UI/Button.h"
#include "Scripts/Managers/AnalyticsManager.h"

namespace Assets::Scripts::Controllers {

using Enum::AnalyticsEnum;

void WinUIPanelController::Awake() {
    _delay = _delayTime;
    if (_rouletteViewUI) {
        // Subscribed before the payer (BonusRoulette subscribes when its state starts), so these run first.
        _rouletteViewUI->OnRouletteStopped.Add(RouletteViewUI::StoppedHandler::Bind<&WinUIPanelController::OnRouletteStopped>(*this));
        _rouletteViewUI->OnRouletteSkipped.Add(RouletteViewUI::SkippedHandler::Bind<&WinUIPanelController::OnRouletteSkipped>(*this));
    }
    if (_menuButton) _menuButton->onClick.AddListener(this, [this] { OpenMenuOnCLick(); });
}

void WinUIPanelController::OnRouletteStopped(const RouletteViewUI::StoppedPacker&) { StartNextLevelOnce(); }

void WinUIPanelController::OnRouletteSkipped() { StartNextLevelOnce(); }

void WinUIPanelController::StartNextLevelOnce() {
    if (_nextLevelRoutine != Engine::RoutineHandle{}) return;
    _nextLevelRoutine = StartRoutine(StartNextLevelOnClick());
}

Engine::Routine WinUIPanelController::StartNextLevelOnClick() {
    co_await Engine::Seconds(_delay);
    _nextLevelRoutine = {};
    ClosePanel();
    StartGameAction.Raise();
}

void WinUIPanelController::OpenMenuOnCLick() {
    // A payout's pending start of the next round would otherwise start a round from the main menu.
    StopRoutine(_nextLevelRoutine);
    _nextLevelRoutine = {};
    ClosePanel();
    OpenPanelAction.Raise(Enum::PanelTypeEnum::Main);
    OpenExtraStateAction.Raise(Enum::LevelManagerEnum::MainMenu, true);
    ResetProgressAction.Raise();
    Managers::AnalyticsManager::Instance().LogEvent(AnalyticsEnum::Game_menu_click);
}

}  // namespace Assets::Scripts::Controllers
