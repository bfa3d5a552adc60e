#pragma once
// The alien sample game's referee: it hands out the enemies' typing labels, counts completed labels,
// computes accuracy and score, pauses the level for the results and announces its two endings.
//
// The game: the player walks a path (PlayerPath) through a level; at each section the walk stops and the
// section's enemies come alive. An enemy that sees the player gets a label on the screen overlay, chases the
// player and attacks every few seconds; each correct character fires the player's laser at it and completing
// the label kills it. When the section's enemies are dead the walk resumes; the end of the path completes
// the level; losing all health ends the game.
//
// Instance is the manager of the running scene, set when it wakes and cleared when it is destroyed.
// Subscriptions to the typing engine's static events are removed when the manager is destroyed.

#include <functional>
#include <optional>
#include <string>

#include "Engine/Component.h"
#include "Engine/Ref.h"
#include "Wordloom/Scripts/Util/Action.h"

namespace Engine {
class AudioClip;
class AudioSource;
class Transform;
}  // namespace Engine

namespace Wordloom {
class InputSequence;
class InputSequenceStatistics;
class SequenceOverlay;
class TextCollection;
}  // namespace Wordloom

namespace Wordloom::AlienTyping {

class Player;
class PlayerPath;

class AlienGameManager final : public Engine::Component {
public:
    // Authored
    SequenceOverlay* _sequenceOverlay = nullptr;
    InputSequenceStatistics* _typingStatistics = nullptr;
    TextCollection* _texts = nullptr;
    const Engine::AudioClip* _inputErrorSound = nullptr;
    // Rebuilds the level from scratch (what reloading the scene means here); set by the scene's assembly.
    // Called from RestartGame; without it a restart is logged and ignored.
    std::function<void()> _sceneReloader;

    Action<> OnGameOver;
    Action<> OnLevelCompleted;

    static AlienGameManager* Instance;

    // A label for an enemy: `difficulty` words (at least one) over the overlay, following `anchor`, registered
    // with the sequence manager at once. nullptr when the overlay cannot make labels.
    InputSequence* CreateSequence(Engine::Transform* anchor, int difficulty);
    // The words of a label: the first one's initial is free among the registered labels, the rest random.
    [[nodiscard]] std::u16string LabelText(int difficulty) const;

    // Takes every label of the scene out of the typing engine and stops scaled time.
    void Pause();
    // Registers every label of the scene (those not registered yet) and runs scaled time again.
    void Unpause();
    void RestartGame();

    // Accepted / (accepted + rejected) keystrokes; 1 before any keystroke or without statistics.
    [[nodiscard]] float Accuracy() const;
    // (completed labels - hits taken) * 10 * accuracy, truncated toward zero.
    [[nodiscard]] int Score() const;
    [[nodiscard]] int CompletedSequences() const { return _completedSequences; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void HandleInputRejected();
    void HandleSequenceCompleted();
    void HandleHealthChanged(float health);
    void HandlePathCompleted();

    Engine::AudioSource* _audioSource = nullptr;
    int _completedSequences = 0;
    Engine::Ref<Player> player_;
    Engine::Ref<PlayerPath> path_;
};

}  // namespace Wordloom::AlienTyping
