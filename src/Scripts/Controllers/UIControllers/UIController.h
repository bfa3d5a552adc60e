#pragma once
// Keeps the table of panels by type and switches main panels so that exactly one is current, while pop-ups
// open over it. Builds its table when it wakes, before the game manager boots.

#include <map>
#include <vector>

#include "Engine/Component.h"
#include "Engine/Signal.h"
#include "Scripts/Enum/PanelTypeEnum.h"

namespace Assets::Scripts::Controllers {

class BaseUIPanelController;

class UIController : public Engine::Component {
public:
    // Authored
    std::vector<BaseUIPanelController*> _uiPanels;  // each panel type at most once
    BaseUIPanelController* _startPanel = nullptr;   // the main panel open at start

    Engine::Signal<Enum::PanelTypeEnum> MainPanelOpenedAction;
    Engine::Signal<Enum::PanelTypeEnum> PopUpPanelOpenedAction;

    // A type without a panel is ignored. A main panel closes the current main panel first (also when it is
    // that same panel, which is then opened again); a pop-up leaves it open.
    void OpenPanel(Enum::PanelTypeEnum type);
    void ClosePanel(Enum::PanelTypeEnum type);

    [[nodiscard]] BaseUIPanelController* CurrentMainPanel() const { return _currentMainUIPanel; }

    void Awake() override;

private:
    BaseUIPanelController* Find(Enum::PanelTypeEnum type) const;

    BaseUIPanelController* _currentMainUIPanel = nullptr;
    std::map<Enum::PanelTypeEnum, BaseUIPanelController*> _panelsDict;
    std::vector<Engine::Subscription> _panelSubscriptions;
};

}  // namespace Assets::Scripts::Controllers
