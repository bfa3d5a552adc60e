/*
 * Connects the typing engine, the player and the path to the level's score and endings. Awake
 * subscribes to the static typing events; Start adds the player's health and the path's
 * completion, which are passed on as OnGameOver and OnLevelCompleted. Labels are registered on
 * creation, withdrawn by Pause and put back by Unpause. OnDestroy undoes the subscriptions.
 */
#include "Wordloom/Scenes/AlienTyping/AlienGameManager.h"

#include "Engine/Audio/AudioSource.h"
#include "Engine/GameObject.h"
#include "Engine/Log.h"
#include "Engine/Scene.h"
#include "Wordloom/Scenes/AlienTyping/Player.h"
#include "Wordloom/Scripts/Overlay/SequenceOverlay.h"
#include "Wordloom/Scripts/Text/InputSequence.h"
#include "Wordloom/Scripts/Text/InputSequenceManager.h"
#include "Wordloom/Scripts/Text/TextCollection.h"
#include "Wordloom/Scripts/Util/InputSequenceStatistics.h"

namespace Wordloom::AlienTyping {

AlienGameManager* AlienGameManager::Instance = nullptr;

void AlienGameManager::Awake() {
    // Set in Awake because ResultsPanel looks the manager up in its Start.
    Instance = this;
    _audioSource = gameObject().GetComponent<Engine::AudioSource>();
    InputSequenceManager::OnInputRejected().Add<&AlienGameManager::HandleInputRejected>(this);
    InputSequenceManager::OnSequenceCompleted().Add<&AlienGameManager::HandleSequenceCompleted>(this);
}

void AlienGameManager::Start() {
    // Gives the level running time and registers labels already in the scene, whatever state came
    // before.
    Unpause();
    // Without a player the manager does not raise OnGameOver; without a path it does not raise
    // OnLevelCompleted.
    if (Player* player = Player::Instance) {
        player->OnHealthChanged.Add<&AlienGameManager::HandleHealthChanged>(this);
        player_ = player;
    }
    // The announcement is raised with the subscribers it has when the path ends, so a results panel that
    // subscribes after this start still hears it.
    if (PlayerPath* path = scene().FindFirst<PlayerPath>()) {
        path->OnCompletion.Add<&AlienGameManager::HandlePathCompleted>(this);
        path_ = path;
    }
}

void AlienGameManager::OnDestroy() {
    InputSequenceManager::OnInputRejected().RemoveAll(this);
    InputSequenceManager::OnSequenceCompleted().RemoveAll(this);
    // The references lead back to the very objects Start subscribed to and yield null if those
    // were freed first.
    if (Player* player = player_.GetUnlessFreed()) player->OnHealthChanged.RemoveAll(this);
    if (PlayerPath* path = path_.GetUnlessFreed()) path->OnCompletion.RemoveAll(this);
    // If another manager has woken since, Instance belongs to it and must stay.
    if (Instance == this) Instance = nullptr;
}

void AlienGameManager::HandleInputRejected() {
    if (_audioSource && _inputErrorSound) _audioSource->PlayOneShot(_inputErrorSound);
}

void AlienGameManager::HandleSequenceCompleted() { ++_completedSequences; }

void AlienGameManager::HandleHealthChanged(float health) {
    if (health <= 0) OnGameOver.Invoke();
}

void AlienGameManager::HandlePathCompleted() { OnLevelCompleted.Invoke(); }

std::u16string AlienGameManager::LabelText(int difficulty) const {
    if (!_texts) return {};
    std::u16string text = _texts->FindUniquelyTargetableText().value_or(std::u16string());
    // Starts at 1 because the first word is already there: difficulty 3 adds two words, and 0 or
    // less still leaves one.
    for (int i = 1; i < difficulty; ++i) {
        text += u' ';
        text += _texts->PickRandomText().value_or(std::u16string());
    }
    return text;
}

InputSequence* AlienGameManager::CreateSequence(Engine::Transform* anchor, int difficulty) {
    if (!_sequenceOverlay) return nullptr;
    InputSequence* sequence = _sequenceOverlay->CreateSequence(LabelText(difficulty), anchor);
    // Registered before returning, so the next label's search for a free initial takes this one
    // into account.
    if (sequence) InputSequenceManager::RegisterSequence(*sequence);
    return sequence;
}

void AlienGameManager::Pause() {
    // Stopping scaled time alone would leave the labels registered for typing, so they are taken
    // out as well.
    for (InputSequence* sequence : scene().FindAll<InputSequence>()) InputSequenceManager::UnregisterSequence(*sequence);
    scene().time().SetTimeScale(0);
}

void AlienGameManager::Unpause() {
    for (InputSequence* sequence : scene().FindAll<InputSequence>()) InputSequenceManager::RegisterSequence(*sequence);
    scene().time().SetTimeScale(1);
}

void AlienGameManager::RestartGame() {
    if (!_sceneReloader) {
        Engine::Log::Warning("alien typing: no way to reload the level was set; the restart is ignored");
        return;
    }
    _sceneReloader();
}

float AlienGameManager::Accuracy() const { return _typingStatistics ? _typingStatistics->Accuracy() : 1.0f; }

int AlienGameManager::Score() const {
    const int hits = Player::Instance ? Player::Instance->HitsTaken() : 0;
    // 7 labels, 2 hits and accuracy 0.875 give 50 * 0.875 = 43.75, so 43. More hits than labels
    // make the score negative.
    return static_cast<int>(static_cast<float>((_completedSequences - hits) * 10) * Accuracy());
}

}  // namespace Wordloom::AlienTyping
