#pragma once
// Removes its object a while after it starts: the debris of an asteroid, the wreck of the ship.

#include "Engine/Component.h"
#include "Engine/Routine.h"

namespace Wordloom::AsteroidTyping {

class SelfDestruct final : public Engine::Component {
public:
    // Authored
    float _secondsToExist = 1;  // game seconds

    void Start() override;

private:
    Engine::Routine DestroyLater();
};

}  // namespace Wordloom::AsteroidTyping
