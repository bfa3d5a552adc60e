#pragma once
// Base of every panel: a canvas switched on to open and off to close, and the seven callbacks through which a
// panel asks for something. OpenPanelAction goes to the UIController; the six others to the game manager,
// which answers them by switching states. A callback without a handler is skipped.
//
// Subscribers keep the Engine::Subscription they get from Connect as a member: it removes the handler when
// the subscriber goes, so a panel never calls into a destroyed listener.

#include "Engine/Component.h"
#include "Engine/Signal.h"
#include "Scripts/Enum/LevelManagerEnum.h"
#include "Scripts/Enum/PanelOpenTypeEnum.h"
#include "Scripts/Enum/PanelTypeEnum.h"

namespace Engine {
class Canvas;
}

namespace Assets::Scripts::Controllers {

class BaseUIPanelController : public Engine::Component {
public:
    // Authored
    Engine::Canvas* _panelCanvas = nullptr;
    Enum::PanelOpenTypeEnum _panelOpenType = Enum::PanelOpenTypeEnum::Main;
    Enum::PanelTypeEnum _panelType = Enum::PanelTypeEnum::Default;

    // Asks to open that panel.
    Engine::Signal<Enum::PanelTypeEnum> OpenPanelAction;
    // Asks to open that state; the flag tells whether it becomes the state to go back to.
    Engine::Signal<Enum::LevelManagerEnum, bool> OpenExtraStateAction;
    // Asks to go back to the previous state.
    Engine::Signal<bool> ExitAction;
    // Asks to start the round of the current mode.
    Engine::Signal<> StartGameAction;
    // Reports that the round ends with this result.
    Engine::Signal<bool> MoveToNextLevelAction;
    // Asks to leave the battle.
    Engine::Signal<> BackToMenuTryAction;
    // Asks to reset the battle progress.
    Engine::Signal<> ResetProgressAction;

    [[nodiscard]] Enum::PanelOpenTypeEnum PanelOpenType() const { return _panelOpenType; }
    [[nodiscard]] Enum::PanelTypeEnum PanelType() const { return _panelType; }
    [[nodiscard]] bool IsOpen() const;

    virtual void ClosePanel();
    virtual void OpenPanel();
};

}  // namespace Assets::Scripts::Controllers
