#include "App/PlatformAssembly.h"

#include "Engine/Platform/DesktopAdsMediation.h"
#include "Engine/Platform/FakeAdsMediation.h"
#include "Engine/Scene.h"
#include "Engine/Storage/Settings.h"

namespace App {
namespace {
// Whether a headless run reports the network as reachable (default: not).
constexpr const char* kHeadlessReachableKey = "headlessReachable";

// Real seconds as the scene sees them, so that the simulated placements follow the scene's clock
// (the fake clock of the headless loop, the steady clock of the window).
class SceneClock final : public Engine::IClock {
public:
    explicit SceneClock(const Engine::Scene& scene) : scene_(scene) {}
    [[nodiscard]] double Now() const override { return scene_.time().RealtimeSinceStartup(); }

private:
    const Engine::Scene& scene_;
};
}  // namespace

void AssemblePlatform(Engine::Scene& scene, GameServices& services) {
    if (services.headless) {
        auto app = std::make_unique<Engine::FakeApplication>();
        app->systemLanguage = Engine::DesktopApplication().SystemLanguage();
        const bool reachable = services.settings && services.settings->GetBool(kHeadlessReachableKey).value_or(false);
        app->reachability = reachable ? Engine::InternetReachability::ReachableViaLocalAreaNetwork
                                      : Engine::InternetReachability::NotReachable;
        services.application = std::move(app);
        services.haptics = std::make_unique<Engine::FakeHaptics>();
        if (!services.ads) services.ads = std::make_unique<Engine::FakeAdsMediation>();  // a test's service is kept
    } else {
        services.application = std::make_unique<Engine::DesktopApplication>();
        services.haptics = std::make_unique<Engine::DesktopHaptics>();
        services.adsClock = std::make_unique<SceneClock>(scene);
        auto ads = std::make_unique<Engine::DesktopAdsMediation>(*services.adsClock);
        scene.AddSystem(*ads);
        services.ads = std::move(ads);
    }
    services.localization = std::make_unique<Engine::LocalizationTable>(services.assetsDir);
    services.audioClips = std::make_unique<Engine::AudioClipLibrary>(services.assetsDir / "sounds");
    services.audioOutput = std::make_unique<Engine::SilentAudioOutput>();
    services.audioMixer = std::make_unique<Engine::AudioMixer>();
    services.audioMixer->SetOutput(services.audioOutput.get());
}

}  // namespace App
