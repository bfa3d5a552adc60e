/*
 * Launches asteroids at the ship at a growing rate and speed while the game is running. Each spawn
 * picks a point on a circle, aims from there at the ship's current position and, if a text can be
 * found, attaches a typing label. The label's events then lead back to the asteroid: accepted
 * input makes the ship fire at it, completion blows it up. Labels are remembered so that their
 * handlers can be removed at the end.
 */
#include "Wordloom/Scenes/AsteroidTyping/AsteroidSpawner.h"

#include <cmath>
#include <numbers>
#include <optional>
#include <string>

#include "Engine/GameObject.h"
#include "Engine/Log.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Engine/Random.h"
#include "Engine/Scene.h"
#include "Wordloom/Scenes/AsteroidTyping/Asteroid.h"
#include "Wordloom/Scenes/AsteroidTyping/AsteroidGameManager.h"
#include "Wordloom/Scenes/AsteroidTyping/Facing.h"
#include "Wordloom/Scenes/AsteroidTyping/PlayerShip.h"
#include "Wordloom/Scripts/Overlay/SequenceOverlay.h"
#include "Wordloom/Scripts/Text/InputSequence.h"
#include "Wordloom/Scripts/Text/InputSequenceManager.h"
#include "Wordloom/Scripts/Text/TextCollection.h"

namespace Wordloom::AsteroidTyping {

namespace {
// Its address, not its value, is what identifies the handlers.
constexpr char kLabelHandlers = 0;  // the operation of the spawner's handlers on its labels
}  // namespace

void AsteroidSpawner::Update() {
    const AsteroidGameManager* manager = AsteroidGameManager::Instance();
    if (!manager || !manager->IsRunning) return;
    const Engine::Time& time = scene().time();
    const auto now = static_cast<float>(time.TimeSinceStart());
    // The rate is turned into a gap in seconds: 20 asteroids per minute means more than 3 s
    // between two spawns. At most one is spawned per frame.
    if (now - lastSpawned > 60.0f / _asteroidsPerMinute) {
        lastSpawned = now;
        SpawnAsteroidWithSequence();
    }
    // Scaling by the frame time makes the growth independent of the frame rate. The early return
    // above keeps both values still when no game is running.
    _asteroidsPerMinute += time.DeltaTime() * _asteroidIncreasePerSecond;
    _asteroidVelocity += time.DeltaTime() * _velocityIncreasePerSecond;
}

Asteroid* AsteroidSpawner::SpawnAsteroidWithSequence() {
    if (!_asteroidTemplate) return nullptr;
    Engine::Random& random = scene().random();

    // On the circle around the spawner.
    const float angle = random.Range(0.0f, 2 * std::numbers::pi_v<float>);
    const Engine::Vector3 place =
        transform().position() + Engine::Vector3{std::cos(angle), std::sin(angle), 0} * _spawnRadius;
    Asteroid& asteroid = _asteroidTemplate.Instantiate(scene(), &transform(), place);

    // At the ship, as it is now.
    const Engine::Vector3 target = _player ? _player->transform().position() : transform().position();
    const Engine::Vector2 toShip{target.x - place.x, target.y - place.y};
    const float distance = toShip.Length();
    asteroid.transform().SetRotation(UpTowards(toShip));
    if (Engine::Rigidbody2D* body = asteroid.RigidBody()) {
        // Dividing by the distance leaves a pure direction, so the speed is the same from every
        // angle. An offset of (3, 4) has length 5 and becomes (0.6, 0.8). Almost on top of the
        // target there is no direction to take, and the division could be by zero.
        body->SetVelocity(distance < 1e-5f ? Engine::Vector2{} : toShip / distance * _asteroidVelocity);
        body->SetAngularVelocity(random.Range(-asteroid.MaxRotation(), asteroid.MaxRotation()));
    }

    // Its label, typeable at once.
    if (!_sequenceOverlay || !_texts) return &asteroid;
    const std::optional<std::u16string> text = _texts->FindUniquelyTargetableText();
    if (!text) {
        Engine::Log::Warning("asteroid typing: the word list is empty, the asteroid has no label");
        return &asteroid;
    }
    InputSequence* label = _sequenceOverlay->CreateSequence(*text, &asteroid.transform());
    if (!label) return &asteroid;
    InputSequenceManager::RegisterSequence(*label);
    labels_.emplace_back(label);
    // The label may outlast its asteroid, so the handlers hold a handle and do nothing once the
    // asteroid is gone.
    const Engine::Ref<Asteroid> rock = &asteroid;
    label->OnInputAcceptedAction.Add(this, &kLabelHandlers, [this, rock](InputSequence&) {
        if (Asteroid* a = rock.Get(); a && _player) _player->FireAt(*a);
    });
    label->OnCompletedAction.Add(this, &kLabelHandlers, [rock](InputSequence&) {
        if (Asteroid* a = rock.Get()) a->Explode();
    });
    return &asteroid;
}

void AsteroidSpawner::OnDestroy() {
    // The accept handler captures this spawner as a plain pointer, so labels that are still around
    // must let go of it here.
    for (const auto& ref : labels_) {
        InputSequence* label = ref.GetUnlessFreed();
        if (!label) continue;
        label->OnInputAcceptedAction.RemoveAll(this);
        label->OnCompletedAction.RemoveAll(this);
    }
}

}  // namespace Wordloom::AsteroidTyping
