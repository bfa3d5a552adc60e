#pragma once
// What the alien sample game shows on the screen besides the labels, and its high score.
//
//   HighScore     the best score, an integer preference under "Alien Typing HighScore" (0 when missing).
//   ResultsPanel  hidden until the level ends: on game over ("Game Over") or a completed level ("Level
//                 Completed") it pauses the game and shows the title, the score and the high score; a score
//                 above the stored one is stored and the high score shows "-".
//   ScoreUI       every frame: the accuracy as a whole percentage, the player's health and the score.

#include <string>
#include <string_view>

#include "Engine/Component.h"
#include "Engine/Ref.h"

namespace Engine {
class GameObject;
class IPreferenceStore;
class Label;
}  // namespace Engine

namespace Wordloom::AlienTyping {

class AlienGameManager;

class HighScore {
public:
    HighScore() = delete;
    static constexpr std::string_view _highScoreKey = "Alien Typing HighScore";

    [[nodiscard]] static int Get(const Engine::IPreferenceStore& store);
    static void Set(Engine::IPreferenceStore& store, int score);
};

class ResultsPanel final : public Engine::Component {
public:
    // Authored
    Engine::GameObject* _content = nullptr;
    Engine::Label* _titleText = nullptr;
    Engine::Label* _scoreText = nullptr;
    Engine::Label* _highScoreText = nullptr;
    Engine::IPreferenceStore* _preferences = nullptr;  // where the high score lives; outlives the scene

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Show(std::string_view title);

    Engine::Ref<AlienGameManager> manager_;
};

class ScoreUI final : public Engine::Component {
public:
    // Authored
    Engine::Label* _accuracyDisplay = nullptr;
    Engine::Label* _healthDisplay = nullptr;
    Engine::Label* _scoreDisplay = nullptr;

    // "Accuracy: 80%": the accuracy (0..1) as a whole percentage, rounded half away from zero.
    [[nodiscard]] static std::string AccuracyText(float accuracy);

    void Update() override;
};

}  // namespace Wordloom::AlienTyping
