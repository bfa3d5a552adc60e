/*
 * Fills two labels from two sources: the stored best is read once at the start, so a record saved
 * later does not appear there, while the running score is polled from the manager, with 0 standing
 * in for a missing one.
 */
#include "Wordloom/Scenes/AsteroidTyping/ScoreUI.h"

#include <string>

#include "Engine/UI/Label.h"
#include "Wordloom/Scenes/AsteroidTyping/AsteroidGameManager.h"
#include "Wordloom/Scenes/AsteroidTyping/HighScore.h"

namespace Wordloom::AsteroidTyping {

void ScoreUI::Start() {
    const int best = _preferences ? HighScore::GetHighScore(*_preferences) : 0;
    if (_highScoreDisplay) _highScoreDisplay->SetText("Hi-Score: " + std::to_string(best));
}

void ScoreUI::Update() {
    const AsteroidGameManager* manager = AsteroidGameManager::Instance();
    if (_scoreDisplay) _scoreDisplay->SetText("Score: " + std::to_string(manager ? manager->Score() : 0));
}

}  // namespace Wordloom::AsteroidTyping
