#pragma once
#include "App/GameServices.h"
#include "App/Options.h"

namespace Engine {
class Scene;
}

namespace App {

// Builds the whole game scene: creates the services and assets in `services`, then every object and
// component, and wires them. Boot is left to the caller.
void AssembleGame(Engine::Scene& scene, GameServices& services);

// Creates the settings and the player's stores in `services` (StorageAssembly.cpp). Called by AssembleGame.
void AssembleStorage(GameServices& services);

// Tell the scene that the application pauses (or resumes) or quits, then write the preferences to disk, so
// that what the components stored on the way is not lost if the process ends afterwards.
void PauseGame(Engine::Scene& scene, GameServices& services, bool paused);
void QuitGame(Engine::Scene& scene, GameServices& services);

// Assembles the game scene and runs it (a window, or headless). Returns the process exit code.
int RunGame(const Options& options);

}  // namespace App
