#pragma once
// The lobby panel: its inner panels (preparing, start) and the start button that begins the round.

#include "Corvel/Legacy/Displayables/PanelLibrary.h"
#include "Corvel/Legacy/Interfaces/FrameworkInterfaces.h"
#include "Scripts/Controllers/UIControllers/BaseUIPanelController.h"
#include "Scripts/Enum/LobbyPanelType.h"

namespace Engine {
class Button;
}

namespace Assets::Scripts::Controllers {

class LobbyPanelBucket : public Corvel::Displayables::PanelBucket<Enum::LobbyPanelType> {};
class LobbyPanelLibrary : public Corvel::Displayables::PanelLibrary<Enum::LobbyPanelType, LobbyPanelBucket> {};

class LobbyUIPanelController
    : public BaseUIPanelController,
      public Corvel::Interfaces::IPanelable<Enum::LobbyPanelType, LobbyPanelBucket, LobbyPanelLibrary> {
public:
    // Authored
    Engine::Button* _startGameButton = nullptr;
    LobbyPanelLibrary _panelLibrary;

    [[nodiscard]] LobbyPanelLibrary* PanelLibrary() const override { return const_cast<LobbyPanelLibrary*>(&_panelLibrary); }
    void SetPanelLibrary(LobbyPanelLibrary* library) override {
        if (library) _panelLibrary = *library;
    }
    // Hides every inner panel, then shows the one of `type`.
    void OpenInnerPanel(Enum::LobbyPanelType type) override;

    // What the start button does, also pressed by the lobby simulator after its count: closes the panel, shows
    // the preparing inner panel and asks to start the round. Does nothing while the panel is closed, so a tap
    // and the simulator's own press (or two taps) start the game once.
    void StartGameOnClick();

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Assets::Scripts::Controllers
