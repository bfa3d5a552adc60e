/*
 * Shows the final score once, then stores it if it beats the saved best. UpdateHighScore makes its
 * own comparison, so calling it separately cannot lower the record; an equal score counts as no
 * record.
 */
#include "Wordloom/Scenes/AsteroidTyping/ResultsPanel.h"

#include <string>

#include "Engine/Log.h"
#include "Engine/Storage/PreferenceStore.h"
#include "Engine/UI/Label.h"
#include "Wordloom/Scenes/AsteroidTyping/AsteroidGameManager.h"
#include "Wordloom/Scenes/AsteroidTyping/HighScore.h"

namespace Wordloom::AsteroidTyping {

void ResultsPanel::Start() {
    const AsteroidGameManager* manager = AsteroidGameManager::Instance();
    const int score = manager ? manager->Score() : 0;
    const int best = _preferences ? HighScore::GetHighScore(*_preferences) : 0;
    const std::string text = (score > best ? "New High Score: " : "Score: ") + std::to_string(score);
    if (_displayText) _displayText->SetText(text);
    // Must follow the reading of `best`: if a record of 120 were stored first, both values would
    // be 120 and the text would read "Score: 120".
    UpdateHighScore(score);
}

void ResultsPanel::UpdateHighScore(int score) {
    if (!_preferences) return;
    if (score > HighScore::GetHighScore(*_preferences)) HighScore::SetHighScore(*_preferences, score);
}

void ResultsPanel::RestartGame() {
    if (_reloadScene) _reloadScene();
    else Engine::Log::Warning("asteroid typing: nothing reloads the scene, so the game cannot restart");
}

}  // namespace Wordloom::AsteroidTyping
