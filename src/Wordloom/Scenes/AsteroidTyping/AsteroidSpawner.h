#pragma once
// Sends asteroids at the ship from a circle around the spawner, ever more often and ever faster, each with
// a typing label whose first letter no other label on screen starts with.
//
// Each label's correct characters make the ship fire at its asteroid, and completing it blows the asteroid
// up. The spawner removes the handlers it gave the labels when it is destroyed.

#include <vector>

#include "Engine/Component.h"
#include "Engine/Prefab.h"
#include "Engine/Ref.h"

namespace Wordloom {
class InputSequence;
class SequenceOverlay;
class TextCollection;
}  // namespace Wordloom

namespace Wordloom::AsteroidTyping {

class Asteroid;
class PlayerShip;

class AsteroidSpawner final : public Engine::Component {
public:
    // Authored
    PlayerShip* _player = nullptr;
    SequenceOverlay* _sequenceOverlay = nullptr;
    const TextCollection* _texts = nullptr;
    Engine::Prefab<Asteroid> _asteroidTemplate;
    float _spawnRadius = 1;                    // world units around the spawner
    float _asteroidsPerMinute = 20;            // the current spawn rate
    float _asteroidVelocity = 0.1f;            // the current launch speed, world units per second
    float _asteroidIncreasePerSecond = 0.5f;   // asteroids per minute gained each second
    float _velocityIncreasePerSecond = 0.01f;  // launch speed gained each second

    [[nodiscard]] float AsteroidsPerMinute() const { return _asteroidsPerMinute; }
    [[nodiscard]] float AsteroidVelocity() const { return _asteroidVelocity; }
    // The game time of the latest spawn (0 before the first).
    [[nodiscard]] float LastSpawned() const { return lastSpawned; }

    // Spawns one asteroid with its label now; returns it (nullptr without a template).
    Asteroid* SpawnAsteroidWithSequence();

    void Update() override;
    void OnDestroy() override;

private:
    float lastSpawned = 0;
    std::vector<Engine::Ref<InputSequence>> labels_;  // the labels given handlers, for OnDestroy
};

}  // namespace Wordloom::AsteroidTyping
