#pragma once
// A rock drifting at the ship. The spawner launches it and hangs a typing label on it; completing the label
// blows it up.

#include "Engine/Component.h"
#include "Engine/Prefab.h"

namespace Engine {
class Rigidbody2D;
}

namespace Wordloom::AsteroidTyping {

class SelfDestruct;

class Asteroid final : public Engine::Component {
public:
    // Authored
    float _maxRotation = 50;                    // degrees per second, either way
    Engine::Prefab<SelfDestruct> _remains;      // the debris left where it blew up

    [[nodiscard]] Engine::Rigidbody2D* RigidBody() const { return _rigidBody; }
    [[nodiscard]] float MaxRotation() const { return _maxRotation; }

    // Destroys the asteroid (at the end of the frame) and leaves its debris at its place and turn.
    void Explode();

    void Awake() override;

private:
    Engine::Rigidbody2D* _rigidBody = nullptr;
};

}  // namespace Wordloom::AsteroidTyping
