#include "Wordloom/Scenes/AsteroidTyping/AsteroidGameManager.h"

#include <cstdint>

#include "Engine/Audio/AudioSource.h"
#include "Engine/GameObject.h"
#include "Engine/Ref.h"
#include "Engine/Scene.h"
#include "Wordloom/Scenes/AsteroidTyping/PlayerShip.h"
#include "Wordloom/Scenes/AsteroidTyping/ResultsPanel.h"
#include "Wordloom/Scripts/Text/InputSequenceManager.h"
#include "Wordloom/Scripts/Util/InputSequenceStatistics.h"

namespace Wordloom::AsteroidTyping {

namespace {
// A handle, so that a manager of a scene that is gone reads as none.
Engine::Ref<AsteroidGameManager>& Current() {
    static Engine::Ref<AsteroidGameManager> current;
    return current;
}
}  // namespace

AsteroidGameManager* AsteroidGameManager::Instance() { return Current().Get(); }

int AsteroidGameManager::Score() const {
    if (!_statistics) return 0;
    // accuracy x accepted = accepted^2 / total, worked out in integers: the float product can land a hair
    // under a whole number and lose a point to the truncation.
    const std::int64_t accepted = _statistics->AcceptedInputs();
    const std::int64_t total = _statistics->TotalInputs();
    if (total == 0) return static_cast<int>(accepted);
    return static_cast<int>(accepted * accepted / total);
}

void AsteroidGameManager::Awake() {
    Current() = this;
    IsRunning = true;
    scene().time().SetTimeScale(1);
    InputSequenceManager::OnInputRejected().Add<&AsteroidGameManager::PlayInputError>(this);
}

void AsteroidGameManager::OnDestroy() {
    InputSequenceManager::OnInputRejected().RemoveAll(this);
    if (Current().GetUnlessFreed() == this) Current() = {};
}

void AsteroidGameManager::PlayInputError() {
    if (_audioSource && _inputErrorSound) _audioSource->PlayOneShot(_inputErrorSound);
}

void AsteroidGameManager::GameOver() {
    // The labels stay on screen but can no longer be typed.
    InputSequenceManager::RemoveAllSequences();
    if (_player) _player->Explode();
    IsRunning = false;
    StartRoutine(ShowResultsLater());
}

Engine::Routine AsteroidGameManager::ShowResultsLater() {
    co_await Engine::Seconds(_resultsMenuDelay);
    scene().time().SetTimeScale(0);
    if (_resultsMenu) _resultsMenu->gameObject().SetActive(true);
}

void AsteroidGameManager::Pause() { scene().time().SetTimeScale(0); }

void AsteroidGameManager::Unpause() { scene().time().SetTimeScale(1); }

}  // namespace Wordloom::AsteroidTyping
