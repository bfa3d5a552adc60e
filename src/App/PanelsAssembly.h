#pragma once
// The panels of the game flow and the settings, with the loading overlay of rewarded videos and the
// frame-rate overlay.

namespace Engine {
class Scene;
}

namespace App {
struct GameServices;
struct EconomyObjects;
struct ServicesObjects;

// Builds the panels and wires them to what AssembleServices and AssembleEconomy built; the advertising
// manager gets its loading overlay here. Needs services.localization (AssemblePlatform).
void AssemblePanels(Engine::Scene& scene, GameServices& services, const EconomyObjects& economy,
                    const ServicesObjects& serviceObjects);

}  // namespace App
