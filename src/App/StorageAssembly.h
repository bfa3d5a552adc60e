#pragma once
// The game's settings and the player's stores, and what the application's pause and quit mean for them.

namespace Engine {
class Scene;
}

namespace App {
struct GameServices;

// Creates the settings and the player's stores in `services`. Called by AssembleGame.
void AssembleStorage(GameServices& services);

// Tell the scene that the application pauses (or resumes) or quits, then write the preferences to disk, so
// that what the components stored on the way is not lost if the process ends afterwards.
void PauseGame(Engine::Scene& scene, GameServices& services, bool paused);
void QuitGame(Engine::Scene& scene, GameServices& services);

}  // namespace App
