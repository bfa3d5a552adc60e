/*
 * Routes the OpenPanelAction of each listed panel to OpenPanel, which looks the type up in the
 * table built by Awake; before Awake a lookup finds nothing.
 */
#include "Scripts/Controllers/UIControllers/UIController.h"

#include "Scripts/Controllers/UIControllers/BaseUIPanelController.h"

namespace Assets::Scripts::Controllers {

using Enum::PanelOpenTypeEnum;
using Enum::PanelTypeEnum;

void UIController::Awake() {
    _currentMainUIPanel = _startPanel;
    for (BaseUIPanelController* panel : _uiPanels) {
        if (!panel) continue;
        _panelsDict.emplace(panel->PanelType(), panel);  // a type listed twice keeps its first panel
        _panelSubscriptions.push_back(panel->OpenPanelAction.Connect([this](PanelTypeEnum type) { OpenPanel(type); }));
    }
}

BaseUIPanelController* UIController::Find(PanelTypeEnum type) const {
    const auto it = _panelsDict.find(type);
    return it == _panelsDict.end() ? nullptr : it->second;
}

void UIController::OpenPanel(PanelTypeEnum type) {
    BaseUIPanelController* panel = Find(type);
    if (!panel) return;
    if (panel->PanelOpenType() == PanelOpenTypeEnum::PopUp) {
        PopUpPanelOpenedAction.Raise(type);
    } else {
        if (_currentMainUIPanel) _currentMainUIPanel->ClosePanel();
        // Set before the signal, so listeners that ask CurrentMainPanel already get the new panel,
        // though its OpenPanel call comes after the raise.
        _currentMainUIPanel = panel;
        MainPanelOpenedAction.Raise(type);
    }
    panel->OpenPanel();
}

void UIController::ClosePanel(PanelTypeEnum type) {
    // Leaves _currentMainUIPanel as it is, so a main panel closed here still counts as the current
    // one.
    if (BaseUIPanelController* panel = Find(type)) panel->ClosePanel();
}

}  // namespace Assets::Scripts::Controllers
