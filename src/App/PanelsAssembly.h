#pragma once
// The panels of the game flow and the settings, with the loading overlay of rewarded videos and the
// frame-rate overlay.

namespace Engine {
class Scene;
}

namespace Engine {
class Label;
}

namespace Assets::Scripts::Controllers {
class BaseUIPanelController;
class BattleWinUIController;
class ButtonLauncher;
class UIController;
class WinUIPanelController;
}  // namespace Assets::Scripts::Controllers

namespace App {
struct GameServices;
struct EconomyObjects;
struct ServicesObjects;

// What the game flow wires to: the UI controller with every panel it switches (the panel table is built from
// its list), the leaderboard gate and the main menu's battle caption.
struct PanelsObjects {
    Assets::Scripts::Controllers::UIController* uiController = nullptr;
    Assets::Scripts::Controllers::ButtonLauncher* leaderboardGate = nullptr;
    Engine::Label* battleCaption = nullptr;
    // Their content (the roulette, the chest room) is built by AssembleRewards.
    Assets::Scripts::Controllers::WinUIPanelController* winPanel = nullptr;
    Assets::Scripts::Controllers::BattleWinUIController* chestRoomPanel = nullptr;
    Engine::Label* coinCounter = nullptr;  // the main menu's balance, in the coins button (CoinCounter.h)
};

// Builds the panels and wires them to what AssembleServices and AssembleEconomy built; the advertising
// manager gets its loading overlay here. Needs services.localization (AssemblePlatform).
//
// The win panel (shown with the transition) and the chest room (shown with the battle win) are bare panels
// here, a canvas each, filled in by AssembleRewards; the shop panel is bare until its screen is built.
PanelsObjects AssemblePanels(Engine::Scene& scene, GameServices& services, const EconomyObjects& economy,
                    const ServicesObjects& serviceObjects);

}  // namespace App
