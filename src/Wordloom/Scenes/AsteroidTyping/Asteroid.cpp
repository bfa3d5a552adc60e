/*
 * Finds the asteroid's body on waking, and on exploding swaps the asteroid for its debris.
 */
#include "Wordloom/Scenes/AsteroidTyping/Asteroid.h"

#include "Engine/GameObject.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Engine/Scene.h"
#include "Wordloom/Scenes/AsteroidTyping/SelfDestruct.h"

namespace Wordloom::AsteroidTyping {

void Asteroid::Awake() { _rigidBody = gameObject().GetComponent<Engine::Rigidbody2D>(); }

void Asteroid::Explode() {
    // Place and turn are copied before the destruction is requested, so the debris does not depend
    // on the asteroid afterwards.
    const Engine::Vector3 position = transform().position();
    const Engine::Quaternion rotation = transform().rotation();
    scene().Destroy(gameObject());
    if (_remains) _remains.Instantiate(scene(), nullptr, position).transform().SetRotation(rotation);
}

}  // namespace Wordloom::AsteroidTyping
