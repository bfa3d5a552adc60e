#pragma once
// The asteroid typing sample: a ship in the middle of the screen, asteroids with word labels drifting at it,
// the score in the corner and a results panel at the end. `typebattle --sample` runs it.

#include <cstdint>
#include <filesystem>

namespace Engine {
class AudioMixer;
class IPreferenceStore;
class Scene;
}  // namespace Engine

namespace App {

// Builds the whole sample into `scene` (not booted yet): camera, ship, spawner, overlay, score and results.
// Words come from `assetsDir`/AsteroidWords.txt (a missing or empty list throws FatalError naming it); the
// scene's random generator is seeded with `seed`. The high score is kept in `preferences` (not owned; it must
// outlive the scene) or, with none, in the player's own preference file, written when the scene goes.
// The ship's laser and the error sound play through `mixer` (not owned; nullptr: silent).
// The results panel's restart builds the sample afresh in the same scene.
void AssembleAsteroidSample(Engine::Scene& scene, const std::filesystem::path& assetsDir, std::uint32_t seed,
                            Engine::IPreferenceStore* preferences = nullptr, Engine::AudioMixer* mixer = nullptr);

}  // namespace App
