#pragma once

namespace Engine {
class Scene;
}

namespace App {

// The typing engine's part of the game scene: an object whose anchor keeps the typing engine bound to the
// scene for the whole run. Sequences themselves are created by the modes that type them.
void AssembleTyping(Engine::Scene& scene);

}  // namespace App
