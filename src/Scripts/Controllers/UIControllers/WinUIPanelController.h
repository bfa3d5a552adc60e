#pragma once
// The win panel, shown with the transition between two rounds: one second (_delayTime) after the roulette
// pays (stopped or skipped) it closes and starts the next round; its menu button leaves the battle unpaid (and
// cancels a pending start). Whatever the roulette raises in one visit, only one delayed start runs.

#include "Corvel/Legacy/Displayables/PanelLibrary.h"
#include "Engine/Routine.h"
#include "Scripts/Controllers/UIControllers/BaseUIPanelController.h"
#include "Scripts/Controllers/UIControllers/RouletteViewUI.h"
#include "Scripts/Enum/WinPanelType.h"

namespace Engine {
class Button;
}

namespace Assets::Scripts::Controllers {

// Variants of the win panel as authored data; no behaviour reads them.
class WinPanelBucket : public Corvel::Displayables::PanelBucket<Enum::WinPanelType> {};
class WinPanelLibrary : public Corvel::Displayables::PanelLibrary<Enum::WinPanelType, WinPanelBucket> {};

class WinUIPanelController : public BaseUIPanelController {
public:
    // Authored
    Engine::Button* _menuButton = nullptr;
    RouletteViewUI* _rouletteViewUI = nullptr;
    float _delayTime = 1;  // seconds (scaled); read once, when the panel wakes

    void OnRouletteStopped(const RouletteViewUI::StoppedPacker& args);
    void OnRouletteSkipped();
    void OpenMenuOnCLick();

    [[nodiscard]] bool IsNextLevelPending() const { return _nextLevelRoutine != Engine::RoutineHandle{}; }

    // Subscribes to the view's two events for good (a destroyed panel's handlers are skipped).
    void Awake() override;

private:
    void StartNextLevelOnce();
    Engine::Routine StartNextLevelOnClick();

    Engine::RoutineHandle _nextLevelRoutine;
    float _delay = 1;
};

}  // namespace Assets::Scripts::Controllers
