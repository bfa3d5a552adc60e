#pragma once
// The round's display and the scene's dressing: the camera and its rig, the sun and sky, the top bar (round
// counter, standings and finish bar in the races), the countdown, dial and wall pointer of the game screen, the results
// screen with the speed recorder, and the decorators. Reads assets/Tutorials.json and assets/Decorations.json
// (Engine::FatalError naming the file and field). Runs after the game flow, whose modes and states it hears.

namespace Engine {
class Label;
class Scene;
}  // namespace Engine

namespace Assets::Scripts {
class ResultRecorder;
namespace Controllers {
class ResultViewUI;
class RoundCounter;
class RoundStarter;
class UITypeSpeedometer;
class StatsService;
class FinishRowService;
}  // namespace Controllers
namespace Helpers {
class MechanicalDecorator;
class EnvironmentDecorator;
class EndLevelService;
}  // namespace Helpers
}  // namespace Assets::Scripts

namespace App {
struct GameServices;
struct EconomyObjects;
struct ServicesObjects;
struct PanelsObjects;
struct GameFlowObjects;

class RoundShown;

struct DisplayObjects {
    Assets::Scripts::ResultRecorder* recorder = nullptr;
    Assets::Scripts::Controllers::ResultViewUI* resultView = nullptr;
    Assets::Scripts::Controllers::RoundCounter* roundCounter = nullptr;
    Assets::Scripts::Helpers::EndLevelService* finalRound = nullptr;  // the last round's flag beside the counter
    Assets::Scripts::Controllers::RoundStarter* roundStarter = nullptr;
    Assets::Scripts::Controllers::UITypeSpeedometer* speedometer = nullptr;
    Assets::Scripts::Controllers::StatsService* standings = nullptr;
    Assets::Scripts::Controllers::FinishRowService* finishRow = nullptr;
    RoundShown* standingsShown = nullptr;  // the standings' and finish bar's cells, in the races only
    Assets::Scripts::Helpers::MechanicalDecorator* schemeDecorator = nullptr;
    Assets::Scripts::Helpers::EnvironmentDecorator* modeDecorator = nullptr;
    Engine::Label* coinCounter = nullptr;  // the balance at the right of the race's top bar (CoinCounter.h)
};

DisplayObjects AssembleDisplay(Engine::Scene& scene, GameServices& services, const EconomyObjects& economy,
                               const ServicesObjects& serviceObjects, const PanelsObjects& panels,
                               const GameFlowObjects& flow);

}  // namespace App
