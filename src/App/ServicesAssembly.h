#pragma once
// The game's services (localization, analytics, settings with audio and vibration, advertising) and the
// panels of the game flow and the settings, with the frame-rate overlay. Needs the platform and storage
// services in GameServices.

namespace Engine {
class Scene;
}

namespace App {
struct GameServices;
struct EconomyObjects;

// `economy` is what AssembleEconomy built: the services read the player record through its data manager.
void AssembleServices(Engine::Scene& scene, GameServices& services, const EconomyObjects& economy);

}  // namespace App
