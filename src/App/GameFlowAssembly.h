#pragma once
// The game flow's part of the scene: the typing bridge, the screen states, the typing modes (built by the
// modes' assembler), the camera rig's animator, the game manager with its state and panel tables, and the
// check of the authored flow data that runs before the scene boots.

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "App/GameFlowContent.h"
#include "App/TypingUiAssembly.h"
#include "Scripts/Enum/LevelManagerEnum.h"

namespace Engine {
class Scene;
class Animator;
}  // namespace Engine

namespace Assets::Scripts {
namespace Data {
class CohortLibrarySO;
}
namespace Managers {
class BaseMechanicManager;
class GameManager;
class InputTextManager;
class MainMenuManager;
class ResultWindowManager;
class BattleWinManager;
class ShopManager;
class FakeLobbyManager;
class InterstitialStateManager;
class LevelManagerLibrary;
class UIPanelLibrary;
}  // namespace Managers
namespace Controllers {
class UIController;
}
}  // namespace Assets::Scripts

namespace App {
struct GameServices;
struct EconomyObjects;
struct ServicesObjects;
struct PanelsObjects;

// The data check of the assembled flow, before boot. Throws Engine::FatalError naming the file and entry when
// a state of the table has no manager or its panel is missing from the panel table, a state the game opens is
// not in the table, a mode's panel is missing, a mode is listed twice, or a cohort lists an index outside
// the authored modes. A mode without a manager (its typing mode is not built) does not stop the start: it is
// returned, and the game manager refuses to start a battle in it.
std::vector<Assets::Scripts::Enum::LevelManagerEnum> CheckGameFlow(const GameFlowContent& flow,
                                                                   const Assets::Scripts::Managers::LevelManagerLibrary& states,
                                                                   const Assets::Scripts::Managers::UIPanelLibrary& panels,
                                                                   const Assets::Scripts::Data::CohortLibrarySO& cohorts,
                                                                   const std::string& cohortSource = "Cohorts.json");

// What the modes' assembler is handed, and what the rest of the game wires to.
struct GameFlowObjects {
    Assets::Scripts::Managers::InputTextManager* inputTextManager = nullptr;  // the typing bridge
    Assets::Scripts::Managers::MainMenuManager* mainMenu = nullptr;
    Assets::Scripts::Managers::FakeLobbyManager* lobby = nullptr;
    Assets::Scripts::Managers::InterstitialStateManager* transition = nullptr;
    Assets::Scripts::Managers::BattleWinManager* battleWin = nullptr;
    Assets::Scripts::Managers::ResultWindowManager* results = nullptr;
    Assets::Scripts::Managers::ShopManager* shop = nullptr;
    Engine::Animator* cameraAnimator = nullptr;
    Assets::Scripts::Managers::GameManager* gameManager = nullptr;   // set once the flow is assembled
    std::vector<Assets::Scripts::Enum::LevelManagerEnum> unplayableModes;
    TypingUiObjects typingUi;  // the painted keyboard, the tap input and the typing strip (TypingUiAssembly.h)
};

// Builds the typing modes: returns a manager for each mode it built (keyed by its LevelManagerType). Runs
// after the bridge and the screen states exist and before the game manager is created.
using ModeAssembler = std::function<std::vector<Assets::Scripts::Managers::BaseMechanicManager*>(
    Engine::Scene&, GameServices&, const EconomyObjects&, const PanelsObjects&, const GameFlowObjects&)>;

// The shipped typing modes (ModesAssembly.cpp).
std::vector<Assets::Scripts::Managers::BaseMechanicManager*> AssembleModes(Engine::Scene& scene, GameServices& services,
                                                                           const EconomyObjects& economy,
                                                                           const PanelsObjects& panels,
                                                                           const GameFlowObjects& flow);

// Needs everything the earlier assemblies built. Runs the data check (see CheckGameFlow).
GameFlowObjects AssembleGameFlow(Engine::Scene& scene, GameServices& services, const EconomyObjects& economy,
                                 const ServicesObjects& serviceObjects, const PanelsObjects& panels,
                                 const ModeAssembler& modes, const TypingUiObjects& typingUi = {});

}  // namespace App
