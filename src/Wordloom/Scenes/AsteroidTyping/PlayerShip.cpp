/*
 * Turns the ship's shots and its end into what the player sees. FireAt stamps the game time and
 * switches the laser line on, and Update switches it off once the duration has passed, so the two
 * work through lastShotTime and the renderer's enabled flag. A collision only tells the manager;
 * hiding the ship and leaving the wreck is a separate call to Explode.
 */
#include "Wordloom/Scenes/AsteroidTyping/PlayerShip.h"

#include "Engine/Audio/AudioSource.h"
#include "Engine/GameObject.h"
#include "Engine/Random.h"
#include "Engine/Rendering/Renderers.h"
#include "Engine/Scene.h"
#include "Wordloom/Scenes/AsteroidTyping/Asteroid.h"
#include "Wordloom/Scenes/AsteroidTyping/AsteroidGameManager.h"
#include "Wordloom/Scenes/AsteroidTyping/Facing.h"
#include "Wordloom/Scenes/AsteroidTyping/SelfDestruct.h"

namespace Wordloom::AsteroidTyping {

namespace {

// A uniform point of the unit disc (by rejection, so that the draws stay the scene's seeded ones).
Engine::Vector2 InsideUnitCircle(Engine::Random& random) {
    // A draw lands in the disc with probability pi/4, so about 1.3 rounds are needed on average;
    // (0.9, 0.9) has squared length 1.62 and is drawn again.
    for (;;) {
        const Engine::Vector2 p{random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)};
        if (p.x * p.x + p.y * p.y <= 1) return p;
    }
}

}  // namespace

void PlayerShip::Awake() { audioSource = gameObject().GetComponent<Engine::AudioSource>(); }

void PlayerShip::FireAt(const Asteroid& asteroid) {
    lastShotTime = static_cast<float>(scene().time().TimeSinceStart());
    const Engine::Vector3 from = transform().position();
    const Engine::Vector3 at = asteroid.transform().position();
    transform().SetRotation(UpTowards({at.x - from.x, at.y - from.y}));
    if (_laserRenderer) {
        // The spread moves only the end of the drawn line; the ship has already turned to the
        // asteroid's true position.
        const Engine::Vector2 spread = InsideUnitCircle(scene().random()) * _laserRandomSpread;
        _laserRenderer->positions = {from, {at.x + spread.x, at.y + spread.y, at.z}};
        _laserRenderer->SetEnabled(true);
    }
    if (audioSource && _laserSound) audioSource->PlayOneShot(_laserSound);
}

void PlayerShip::Update() {
    if (!_laserRenderer || !_laserRenderer->enabled()) return;
    // Each shot restarts the wait: with 0.1 s, shots at 2.00 and 2.06 keep the line on until just
    // after 2.16.
    if (scene().time().TimeSinceStart() - lastShotTime > _laserDuration) _laserRenderer->SetEnabled(false);
}

void PlayerShip::Explode() {
    const Engine::Vector3 position = transform().position();
    const Engine::Quaternion rotation = transform().rotation();
    gameObject().SetActive(false);
    if (_remains) _remains.Instantiate(scene(), nullptr, position).transform().SetRotation(rotation);
}

void PlayerShip::OnCollisionEnter2D(const Engine::Collision2D& /*collision*/) {
    if (AsteroidGameManager* manager = AsteroidGameManager::Instance()) manager->GameOver();
}

}  // namespace Wordloom::AsteroidTyping
