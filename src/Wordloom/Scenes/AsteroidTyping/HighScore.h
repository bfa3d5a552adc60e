#pragma once
// The asteroid game's best score, an integer preference. The store is handed in rather than looked up, so
// that a test can use an in-memory one.

#include <string_view>

namespace Engine {
class IPreferenceStore;
}

namespace Wordloom::AsteroidTyping {

class HighScore {
public:
    HighScore() = delete;

    static constexpr std::string_view _highScoreKey = "Asteroid Typing HighScore";

    // 0 when nothing is stored yet.
    [[nodiscard]] static int GetHighScore(const Engine::IPreferenceStore& preferences);
    static void SetHighScore(Engine::IPreferenceStore& preferences, int score);
};

}  // namespace Wordloom::AsteroidTyping
