#pragma once
// The game's settings and the player's stores, and what the application's pause and quit mean for them.

namespace Engine {
class Scene;
}

namespace App {
struct GameServices;

// Creates the settings and the player's stores in `services`. Called by AssembleGame.
void AssembleStorage(GameServices& services);

// The preferences are written while the game runs, not only at quit and pause: level progress, achievement
// counters and the rivals' speeds live there, and a killed game would lose them all. Writes are batched:
// whatever changed is written (atomically) at most once a second of real time, so a kill loses at most the
// last second. Called by AssembleGame once the scene exists.
void AssembleAutosave(Engine::Scene& scene, GameServices& services);
inline constexpr float kPreferencesAutosaveSeconds = 1.0f;

// Tell the scene that the application pauses (or resumes) or quits, then write the preferences to disk, so
// that what the components stored on the way is not lost if the process ends afterwards.
void PauseGame(Engine::Scene& scene, GameServices& services, bool paused);
void QuitGame(Engine::Scene& scene, GameServices& services);

}  // namespace App
