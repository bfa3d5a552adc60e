/*
 * Reads and writes a single integer under one fixed key; SetHighScore overwrites whatever is
 * stored, so its callers compare the scores first.
 */
#include "Wordloom/Scenes/AsteroidTyping/HighScore.h"

#include "Engine/Storage/PreferenceStore.h"

namespace Wordloom::AsteroidTyping {

int HighScore::GetHighScore(const Engine::IPreferenceStore& preferences) {
    return preferences.GetInt(_highScoreKey, 0);
}

void HighScore::SetHighScore(Engine::IPreferenceStore& preferences, int score) {
    preferences.SetInt(_highScoreKey, score);
}

}  // namespace Wordloom::AsteroidTyping
