#pragma once
// The score in the corner: the stored high score once, when it starts, and the running score every frame.

#include "Engine/Component.h"

namespace Engine {
class IPreferenceStore;
class Label;
}  // namespace Engine

namespace Wordloom::AsteroidTyping {

class ScoreUI final : public Engine::Component {
public:
    // Authored
    Engine::Label* _highScoreDisplay = nullptr;
    Engine::Label* _scoreDisplay = nullptr;
    Engine::IPreferenceStore* _preferences = nullptr;  // the platform's store; outlives the scene

    void Start() override;
    void Update() override;
};

}  // namespace Wordloom::AsteroidTyping
