#include "App/LeaveBattleQuestion.h"

#include <utility>

#include "Engine/Input.h"
#include "Engine/Scene.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Scripts/Controllers/UIControllers/BaseUIPanelController.h"
#include "Scripts/Controllers/UIControllers/UIController.h"

namespace App {

using Assets::Scripts::Controllers::BaseUIPanelController;
using Assets::Scripts::Enum::LevelManagerEnum;
using Assets::Scripts::Enum::PanelOpenTypeEnum;
using Assets::Scripts::Enum::PanelTypeEnum;

void LeaveBattleQuestion::Awake() {
    if (continueButton) continueButton->onClick.AddListener(this, [this] { Close(); });
    if (menuButton)
        menuButton->onClick.AddListener(this, [this] {
            std::function<void()> leave = std::move(leave_);
            Close();
            if (leave) leave();
        });
}

void LeaveBattleQuestion::Start() {
    for (const Guarded& g : guarded) {
        if (!g.button) continue;
        g.button->onClick.RemoveListeners(g.panel);
        g.button->onClick.AddListener(this, [this, leave = g.leave] { Ask(leave); });
    }
}

void LeaveBattleQuestion::OnDestroy() {
    for (Engine::Button* button : {continueButton, menuButton})
        if (button) button->onClick.RemoveListeners(this);
    for (const Guarded& g : guarded)
        if (g.button) g.button->onClick.RemoveListeners(this);
}

bool LeaveBattleQuestion::IsShown() const { return canvas && canvas->enabled(); }

void LeaveBattleQuestion::Ask(std::function<void()> leave) {
    leave_ = std::move(leave);
    if (canvas) canvas->SetEnabled(true);
}

void LeaveBattleQuestion::Close() {
    leave_ = nullptr;
    closedThisFrame_ = true;
    if (canvas) canvas->SetEnabled(false);
}

std::function<void()> LeaveBattleQuestion::LeaveOfScreenInFront() const {
    if (!ui) return nullptr;
    BaseUIPanelController* front = ui->CurrentMainPanel();
    if (!front || !front->IsOpen()) return nullptr;
    const PanelTypeEnum type = front->PanelType();
    if (type != PanelTypeEnum::Game && type != PanelTypeEnum::Lobby) return nullptr;
    for (BaseUIPanelController* panel : ui->_uiPanels)
        if (panel && panel->PanelOpenType() == PanelOpenTypeEnum::PopUp && panel->IsOpen()) return nullptr;
    for (Engine::Canvas* other : scene().FindAll<Engine::Canvas>())
        if (other != canvas && other->IsShown() && other->sortingOrder >= coveringFrom && other->sortingOrder < coveringBelow)
            return nullptr;
    if (type == PanelTypeEnum::Game) return [front] { front->BackToMenuTryAction.Raise(); };
    // The lobby has played no round: back to the menu, as the results' Menu goes.
    return [front] {
        front->ClosePanel();
        front->OpenPanelAction.Raise(PanelTypeEnum::Main);
        front->OpenExtraStateAction.Raise(LevelManagerEnum::MainMenu, true);
    };
}

void LeaveBattleQuestion::Update() {
    // Escape on the question is its Continue, which the key path has pressed before this step: that press
    // must not ask again. A question open already keeps its own Escape.
    const bool closed = std::exchange(closedThisFrame_, false);
    if (closed || IsShown() || !scene().input().GetKeyDown(Engine::KeyCode::Escape)) return;
    if (std::function<void()> leave = LeaveOfScreenInFront()) Ask(std::move(leave));
}

}  // namespace App
