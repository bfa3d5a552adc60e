/*
 * Wires the three chest room buttons to handlers that hide what was clicked and, for two of them,
 * leave for the results. Both ways out meet in MoveToResults, which closes this panel before
 * asking for the next one. Listeners are added in Start under this object as owner and removed by
 * that owner in OnDestroy.
 */
#include "Scripts/Controllers/UIControllers/BattleWinUIController.h"

#include "Engine/GameObject.h"
#include "Engine/UI/Button.h"
#include "Scripts/Managers/AnalyticsManager.h"

namespace Assets::Scripts::Controllers {

namespace {
void Hide(Engine::Button* button) {
    if (button) button->gameObject().SetActive(false);
}
}  // namespace

void BattleWinUIController::Start() {
    if (_skipChestsButton) _skipChestsButton->onClick.AddListener(this, [this] { SkipChestOnClick(); });
    if (_getKeysButton) _getKeysButton->onClick.AddListener(this, [this] { GetKeysOnClick(); });
    if (_continueButton) _continueButton->onClick.AddListener(this, [this] { ContinueOnClick(); });
}

void BattleWinUIController::OnDestroy() {
    for (Engine::Button* button : {_skipChestsButton, _getKeysButton, _continueButton})
        if (button) button->onClick.RemoveListeners(this);
}

void BattleWinUIController::SkipChestOnClick() {
    // Declining also withdraws the key offer, so both buttons go.
    Hide(_skipChestsButton);
    Hide(_getKeysButton);
    MoveToResults();
}

// The panel stays open here, because this button does not lead to the results.
void BattleWinUIController::GetKeysOnClick() { Hide(_getKeysButton); }

void BattleWinUIController::ContinueOnClick() {
    Hide(_continueButton);
    MoveToResults();
}

void BattleWinUIController::MoveToResults() {
    ClosePanel();
    OpenPanelAction.Raise(Enum::PanelTypeEnum::Results);
    // The true flag makes the results the state to go back to.
    OpenExtraStateAction.Raise(Enum::LevelManagerEnum::Results, true);
    Managers::AnalyticsManager::Instance().LogEvent(Enum::AnalyticsEnum::Chests_screen_hide);
}

}  // namespace Assets::Scripts::Controllers
