#pragma once
// The ship in the middle. It fires a short laser at an asteroid for every correct character of its label,
// and any 2D collision ends the game through the scene's manager.

#include "Engine/Component.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Prefab.h"

namespace Engine {
class AudioClip;
class AudioSource;
class LineRenderer;
}  // namespace Engine

namespace Wordloom::AsteroidTyping {

class Asteroid;
class SelfDestruct;

class PlayerShip final : public Engine::Component, public Engine::IContactListener2D {
public:
    // Authored
    float _laserDuration = 0.1f;                   // game seconds the laser stays on
    float _laserRandomSpread = 1;                  // world units the aim wanders around the asteroid
    Engine::LineRenderer* _laserRenderer = nullptr;  // two points: the ship, the aim
    const Engine::AudioClip* _laserSound = nullptr;
    Engine::Prefab<SelfDestruct> _remains;         // the wreck left in the ship's place

    // Turns to the asteroid, shows the laser from the ship to a point near it and plays the laser sound.
    void FireAt(const Asteroid& asteroid);
    // Deactivates the ship and leaves its wreck.
    void Explode();
    [[nodiscard]] float LastShotTime() const { return lastShotTime; }

    void Awake() override;
    void Update() override;
    void OnCollisionEnter2D(const Engine::Collision2D& collision) override;

private:
    Engine::AudioSource* audioSource = nullptr;
    float lastShotTime = 0;
};

}  // namespace Wordloom::AsteroidTyping
