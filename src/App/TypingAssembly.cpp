/*
 * Puts the typing engine's anchor into the scene, as a new object on each call.
 */
#include "App/TypingAssembly.h"

#include "Engine/GameObject.h"
#include "Engine/Scene.h"
#include "Wordloom/Scripts/Util/TypingEngineAnchor.h"

namespace App {

void AssembleTyping(Engine::Scene& scene) {
    scene.CreateObject("TypingEngine").AddComponent<Wordloom::TypingEngineAnchor>();
}

}  // namespace App
