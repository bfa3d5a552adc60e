/*
 * Switches the lobby's inner panels and starts the round from its button. StartGameOnClick closes
 * the lobby and shows the preparing panel before it raises StartGameAction, so the listeners run
 * with both changes already made.
 */
#include "Scripts/Controllers/UIControllers/LobbyUIPanelController.h"

#include "Engine/GameObject.h"
#include "Engine/UI/Button.h"

namespace Assets::Scripts::Controllers {

using Enum::LobbyPanelType;

void LobbyUIPanelController::Awake() {
    if (_startGameButton) _startGameButton->onClick.AddListener(this, [this] { StartGameOnClick(); });
}

void LobbyUIPanelController::OnDestroy() {
    if (_startGameButton) _startGameButton->onClick.RemoveAllListeners();
}

void LobbyUIPanelController::OpenInnerPanel(LobbyPanelType type) {
    for (LobbyPanelBucket& bucket : _panelLibrary.Content())
        if (bucket.Panel) bucket.Panel->SetActive(false);
    // When the library has no entry for the type, all the listed panels stay hidden.
    if (LobbyPanelBucket* shown = _panelLibrary.Item(type); shown && shown->Panel) shown->Panel->SetActive(true);
}

void LobbyUIPanelController::StartGameOnClick() {
    if (!IsOpen()) return;
    ClosePanel();
    OpenInnerPanel(LobbyPanelType::Preparing);
    StartGameAction.Raise();
}

}  // namespace Assets::Scripts::Controllers
