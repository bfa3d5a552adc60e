/*
 * Shows the level's outcome and the running figures. ResultsPanel stays hidden until the manager
 * announces an ending, then pauses the level, shows the score and updates the stored best. ScoreUI
 * needs no events: it reads the current manager and player on every Update.
 */
#include "Wordloom/Scenes/AlienTyping/AlienUi.h"

#include <cmath>

#include "Engine/GameObject.h"
#include "Engine/Log.h"
#include "Engine/Storage/PreferenceStore.h"
#include "Engine/UI/Label.h"
#include "Wordloom/Scenes/AlienTyping/AlienGameManager.h"
#include "Wordloom/Scenes/AlienTyping/Player.h"

namespace Wordloom::AlienTyping {

// --- HighScore ---------------------------------------------------------------------------------------------

int HighScore::Get(const Engine::IPreferenceStore& store) { return store.GetInt(_highScoreKey, 0); }

void HighScore::Set(Engine::IPreferenceStore& store, int score) { store.SetInt(_highScoreKey, score); }

// --- ResultsPanel ------------------------------------------------------------------------------------------

namespace {
// The operations of the panel's two handlers on the manager.
constexpr char kShowGameOver = 0;
// Only the addresses of these two constants are used, as distinct keys for the handlers; their
// equal values do not matter.
constexpr char kShowLevelCompleted = 0;
}  // namespace

void ResultsPanel::Awake() {
    if (_content) _content->SetActive(false);
}

void ResultsPanel::Start() {
    // Looked up in Start because the manager sets Instance in its Awake. With no manager the panel
    // subscribes to nothing and stays hidden.
    AlienGameManager* manager = AlienGameManager::Instance;
    if (!manager) return;
    manager->OnGameOver.Add(this, &kShowGameOver, [this] { Show("Game Over"); });
    manager->OnLevelCompleted.Add(this, &kShowLevelCompleted, [this] { Show("Level Completed"); });
    manager_ = manager;
}

void ResultsPanel::OnDestroy() {
    // The manager may be destroyed before the panel; its subscriber lists are then gone and need
    // no cleanup.
    if (AlienGameManager* manager = manager_.GetUnlessFreed()) {
        manager->OnGameOver.RemoveAll(this);
        manager->OnLevelCompleted.RemoveAll(this);
    }
}

void ResultsPanel::Show(std::string_view title) {
    AlienGameManager* manager = manager_.Get();
    if (!manager) return;
    // Labels leave the typing engine before the score is read, so play does not go on behind the
    // displayed result.
    manager->Pause();
    if (_titleText) _titleText->SetText(title);
    if (_content) _content->SetActive(true);
    const int score = manager->Score();
    const int stored = _preferences ? HighScore::Get(*_preferences) : 0;
    if (_scoreText) _scoreText->SetText(std::to_string(score));
    // Only a strictly higher score is a record. With 120 stored, 130 is saved and the best shows
    // "-", while 120 leaves it showing "120". Without a preference store the best counts as 0 and
    // nothing is saved.
    if (score > stored) {
        if (_preferences) HighScore::Set(*_preferences, score);
        if (_highScoreText) _highScoreText->SetText("-");
    } else if (_highScoreText) {
        _highScoreText->SetText(std::to_string(stored));
    }
}

// --- ScoreUI -----------------------------------------------------------------------------------------------

std::string ScoreUI::AccuracyText(float accuracy) {
    // Rounds to a whole percent, halves away from zero: 0.875 reads "Accuracy: 88%".
    return "Accuracy: " + std::to_string(std::lround(static_cast<double>(accuracy) * 100.0)) + "%";
}

void ScoreUI::Update() {
    AlienGameManager* manager = AlienGameManager::Instance;
    if (_accuracyDisplay && manager) _accuracyDisplay->SetText(AccuracyText(manager->Accuracy()));
    if (_healthDisplay && Player::Instance) _healthDisplay->SetText("HP: " + std::to_string(Player::Instance->Health()));
    if (_scoreDisplay && manager) _scoreDisplay->SetText("Score: " + std::to_string(manager->Score()));
}

}  // namespace Wordloom::AlienTyping
