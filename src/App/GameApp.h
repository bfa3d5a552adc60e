#pragma once
#include <functional>

#include "App/GameFlowAssembly.h"
#include "App/GameServices.h"
#include "App/Options.h"
#include "App/RunLoop.h"

namespace Engine {
class Scene;
}  // namespace Engine

namespace App {

// Builds the whole game scene: creates the services and assets in `services`, then every object and
// component, and wires them; `modes` builds the typing modes (tests hand in stand-ins). Checks the authored
// flow (an Engine::FatalError names the faulty file and entry). Boot is left to the caller.
GameFlowObjects AssembleGame(Engine::Scene& scene, GameServices& services, const ModeAssembler& modes = AssembleModes);

// Runs `body` as the program's last line of defence: any exception that escapes it, of whatever type, is
// printed as one line on stderr ("typebattle: ...") and answered with exit code 1, never a core dump.
int RunGuarded(const std::function<int()>& body);

// Assembles the game scene, or the sample of --sample, and runs it. Returns the process exit code.
int RunGame(const Options& options);

}  // namespace App
