/*
 * Opens and closes a panel by enabling its canvas alone, which leaves the panel's object and its
 * components as they are.
 */
#include "Scripts/Controllers/UIControllers/BaseUIPanelController.h"

#include "Engine/UI/Canvas.h"

namespace Assets::Scripts::Controllers {

// A panel without a canvas counts as closed, even after OpenPanel.
bool BaseUIPanelController::IsOpen() const { return _panelCanvas && _panelCanvas->enabled(); }

void BaseUIPanelController::ClosePanel() {
    if (_panelCanvas) _panelCanvas->SetEnabled(false);
}

void BaseUIPanelController::OpenPanel() {
    if (_panelCanvas) _panelCanvas->SetEnabled(true);
}

}  // namespace Assets::Scripts::Controllers
