#pragma once
// The panel shown when the game is over: the score, and whether it is a new high score (which it stores).
// Its restart button reloads the scene.

#include <functional>

#include "Engine/Component.h"

namespace Engine {
class IPreferenceStore;
class Label;
}  // namespace Engine

namespace Wordloom::AsteroidTyping {

class ResultsPanel final : public Engine::Component {
public:
    // Authored
    Engine::Label* _displayText = nullptr;
    Engine::IPreferenceStore* _preferences = nullptr;  // the platform's store; outlives the scene
    std::function<void()> _reloadScene;                // the platform's reload of the active scene

    // Stores `score` as the high score when it beats the stored one.
    void UpdateHighScore(int score);
    // The restart button.
    void RestartGame();

    // The panel's first activation.
    void Start() override;
};

}  // namespace Wordloom::AsteroidTyping
