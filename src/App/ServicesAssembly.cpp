#include "App/ServicesAssembly.h"

#include "App/EconomyAssembly.h"
#include "App/GameServices.h"
#include "App/LocalizedLabels.h"
#include "App/SoundsAssembly.h"
#include "Scripts/AchievementManager.h"
#include "Engine/GameObject.h"
#include "Engine/Scene.h"
#include "Scripts/Managers/AdsManager.h"
#include "Scripts/Managers/AnalyticsManager.h"
#include "Scripts/Managers/AudioManager.h"
#include "Scripts/Managers/DataManager.h"
#include "Scripts/Managers/LocalizationManager.h"
#include "Scripts/Managers/SettingsManager.h"
#include "Scripts/Managers/VibrationManager.h"

namespace App {

namespace {

using namespace Assets::Scripts;

// The vibration gate is a static holder: it must not keep the haptics service past the scene that uses it. It
// is handed over only when the scene wakes, so an assembly that throws half-way leaves no pointer behind.
class HapticsLease final : public Engine::Component {
public:
    Engine::IHaptics* haptics = nullptr;
    void Awake() override { Managers::VibrationManager::SetHaptics(haptics); }
    void OnDestroy() override { Managers::VibrationManager::SetHaptics(nullptr); }
};

}  // namespace

ServicesObjects AssembleServices(Engine::Scene& scene, GameServices& services, const EconomyObjects& economy) {
    Managers::DataManager* data = economy.dataManager;

    auto& root = scene.CreateObject("Services");
    root.AddComponent<HapticsLease>().haptics = services.haptics.get();
    auto& localization = root.AddComponent<Managers::LocalizationManager>();
    localization._table = services.localization.get();
    localization._preferences = services.prefs.get();
    localization._application = services.application.get();
    auto& captions = root.AddComponent<LocalizedLabels>();
    captions.table = services.localization.get();
    captions.manager = &localization;

    auto& analytics = root.AddComponent<Managers::AnalyticsManager>();
    analytics._dataManager = data;
    analytics._preferences = services.prefs.get();

    auto& settings = root.AddComponent<Managers::SettingsManager>();
    settings._preferences = services.prefs.get();
    auto& audio = root.AddComponent<Managers::AudioManager>();
    audio._mixer = services.audioMixer.get();
    audio._settingsManager = &settings;
    AssembleSounds(scene, services, audio, scene.CreateObject("Sounds", &root.transform()));

    auto& ads = root.AddComponent<Managers::AdsManager>();
    ads._dataManager = data;
    ads._mediation = services.ads.get();
    ads._application = services.application.get();
    ads._preferences = services.prefs.get();
    // A watched rewarded video counts towards its achievement (and the hero it unlocks).
    economy.achievementManager->_invokers.push_back(&ads);

    return ServicesObjects{&localization, &settings, &ads, &audio, &captions};
}

}  // namespace App
