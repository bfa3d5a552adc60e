#pragma once
// Runs one asteroid game: the score, the rejected-character sound, and the end when an asteroid hits the
// ship (no more typing, the ship's wreck, and after a delay the time stops and the results show).
//
// One per scene. It subscribes to the sequence manager's rejections when it wakes and removes the handler
// when it is destroyed. `Instance` is the manager that woke last and is not destroyed.

#include "Engine/Component.h"
#include "Engine/Routine.h"

namespace Engine {
class AudioClip;
class AudioSource;
}  // namespace Engine

namespace Wordloom {
class InputSequenceStatistics;
}

namespace Wordloom::AsteroidTyping {

class PlayerShip;
class ResultsPanel;

class AsteroidGameManager final : public Engine::Component {
public:
    // Authored
    PlayerShip* _player = nullptr;
    InputSequenceStatistics* _statistics = nullptr;
    ResultsPanel* _resultsMenu = nullptr;  // inactive until shown
    float _resultsMenuDelay = 2;           // game seconds from the collision to the results
    Engine::AudioSource* _audioSource = nullptr;
    const Engine::AudioClip* _inputErrorSound = nullptr;

    // The scene's manager, or nullptr.
    [[nodiscard]] static AsteroidGameManager* Instance();

    // True from waking until the game is over.
    bool IsRunning = false;

    // Correct characters weighted by the share of correct keystrokes, truncated.
    [[nodiscard]] int Score() const;

    void GameOver();
    // For buttons: time stands still, and runs again.
    void Pause();
    void Unpause();

    void Awake() override;
    void OnDestroy() override;

private:
    void PlayInputError();
    Engine::Routine ShowResultsLater();
};

}  // namespace Wordloom::AsteroidTyping
