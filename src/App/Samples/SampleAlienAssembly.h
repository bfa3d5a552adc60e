#pragma once
// The alien typing sample: a walk through a small level of boxes and planes, stopped at three sections by
// enemies whose labels the player types to shoot them down (Wordloom/Scenes/AlienTyping).
//
// AssembleAlienSample builds the whole scene for the sample launcher: the level, the path and its sections,
// the enemies, the player with its camera and laser, the typing overlay, the score line and the results
// panel. The high score goes to the player's preference file in the user data folder (taken with the data
// folder's lock, so it refuses to run beside the game); the words come from <assets>/AlienTyping/Words.txt.
// The scene is left for the caller to boot and step. The results panel's button rebuilds the level in the
// same scene.
//
// AssembleAlienScene is the same with the stores and the sound given, for tests and other hosts.

#include <cstdint>
#include <filesystem>
#include <vector>

namespace Engine {
class AudioMixer;
class IPreferenceStore;
class PathAnimation;
class Scene;
}  // namespace Engine

namespace Wordloom::AlienTyping {
class AlienGameManager;
class Enemy;
class EnemySection;
class Player;
class PlayerPath;
class ResultsPanel;
}  // namespace Wordloom::AlienTyping

namespace Engine {
class Button;
class GameObject;
class Label;
}  // namespace Engine

namespace App {

struct AlienSampleSetup {
    std::filesystem::path assetsDir;
    std::uint32_t seed = 1;
    // Where the high score lives; must outlive the scene. nullptr: the player's preference file, opened (and
    // locked) by the scene itself and written when the scene ends.
    Engine::IPreferenceStore* preferences = nullptr;
    Engine::AudioMixer* mixer = nullptr;  // nullptr: silent
};

// What a test looks at. Valid until the level is rebuilt or the scene ends.
struct AlienSampleObjects {
    Wordloom::AlienTyping::AlienGameManager* manager = nullptr;
    Wordloom::AlienTyping::Player* player = nullptr;
    Wordloom::AlienTyping::PlayerPath* path = nullptr;
    Engine::PathAnimation* walk = nullptr;
    std::vector<Wordloom::AlienTyping::EnemySection*> sections;
    std::vector<std::vector<Wordloom::AlienTyping::Enemy*>> enemies;  // per section
    Wordloom::AlienTyping::ResultsPanel* results = nullptr;
    Engine::GameObject* resultsContent = nullptr;
    Engine::Label* resultsTitle = nullptr;
    Engine::Label* resultsScore = nullptr;
    Engine::Label* resultsHighScore = nullptr;
    Engine::Button* restartButton = nullptr;
};

AlienSampleObjects AssembleAlienScene(Engine::Scene& scene, const AlienSampleSetup& setup);

void AssembleAlienSample(Engine::Scene& scene, const std::filesystem::path& assetsDir, std::uint32_t seed);

}  // namespace App
