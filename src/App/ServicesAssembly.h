#pragma once
// The game's services: localization, analytics, settings with audio and vibration, advertising. Needs the
// platform and storage services in GameServices.

namespace Engine {
class Scene;
}

namespace Assets::Scripts::Managers {
class AdsManager;
class AudioManager;
class LocalizationManager;
class SettingsManager;
}  // namespace Assets::Scripts::Managers

namespace App {
struct GameServices;
struct EconomyObjects;
class LocalizedLabels;

// The services the panels wire to (AssemblePanels), all before the scene boots. A fixed caption is added to
// `captions` to be shown in the current language.
struct ServicesObjects {
    Assets::Scripts::Managers::LocalizationManager* localization = nullptr;
    Assets::Scripts::Managers::SettingsManager* settings = nullptr;
    Assets::Scripts::Managers::AdsManager* ads = nullptr;
    Assets::Scripts::Managers::AudioManager* audio = nullptr;
    LocalizedLabels* captions = nullptr;
};

// `economy` is what AssembleEconomy built: the services read the player record through its data manager.
ServicesObjects AssembleServices(Engine::Scene& scene, GameServices& services, const EconomyObjects& economy);

}  // namespace App
