/*
 * Starts a routine that waits for `_secondsToExist` and then destroys the whole game object, not
 * just this component.
 */
#include "Wordloom/Scenes/AsteroidTyping/SelfDestruct.h"

#include "Engine/GameObject.h"
#include "Engine/Scene.h"

namespace Wordloom::AsteroidTyping {

void SelfDestruct::Start() { StartRoutine(DestroyLater()); }

Engine::Routine SelfDestruct::DestroyLater() {
    co_await Engine::Seconds(_secondsToExist);
    scene().Destroy(gameObject());
}

}  // namespace Wordloom::AsteroidTyping
