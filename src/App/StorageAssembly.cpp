// The game's settings and the player's stores: real files in the user's folders.

#include "App/StorageAssembly.h"

#include <memory>

#include "App/GameServices.h"
#include "Engine/Component.h"
#include "Engine/GameObject.h"
#include "Engine/Log.h"
#include "Engine/Scene.h"
#include "Engine/Storage/UserPaths.h"

namespace App {

namespace {
// The settings key of the password under which save files are encrypted. Its value is never logged.
constexpr const char* kSavePasswordKey = "saveEncodingPassword";
constexpr const char* kPreferencesFile = "preferences.json";
constexpr const char* kLogFile = "typebattle.log";

class PreferencesAutosave final : public Engine::Component {
public:
    Engine::IPreferenceStore* prefs = nullptr;

    void Update() override {
        // Unscaled: a paused round (time scale 0) still writes what changed before it.
        sinceSave_ += scene().time().UnscaledDeltaTime();
        if (sinceSave_ < kPreferencesAutosaveSeconds || !prefs) return;
        sinceSave_ = 0;
        prefs->Save();  // nothing is written when nothing changed
    }

private:
    float sinceSave_ = 0;
};
}  // namespace

void AssembleStorage(GameServices& services) {
    if (services.userDataDir.empty() || services.userConfigDir.empty()) {
        const Engine::UserPaths paths = Engine::ResolveUserPaths();
        if (services.userDataDir.empty()) services.userDataDir = paths.dataDir;
        if (services.userConfigDir.empty()) services.userConfigDir = paths.configDir;
    }
    // Two copies at once would overwrite each other's save: the second one stops here, before it reads anything.
    if (!services.dataLock) services.dataLock = std::make_unique<Engine::DataFolderLock>(services.userDataDir);
    // A folder the game may not write (read-only, permissions) is read as it is and nothing is saved this run.
    const bool unwritable = !services.dataLock->Unwritable().empty();
    if (unwritable)
        Engine::Log::Warning(services.dataLock->Unwritable() + "; the game runs without saving this time");
    // Before the stores are read, so that what they find wrong is in the file too.
    if (services.logFile && !unwritable) Engine::Log::SetFile(services.userDataDir / kLogFile);
    if (!services.settings)
        services.settings = std::make_unique<Engine::Settings>(services.assetsDir / "settings.json",
                                                               services.userConfigDir / "settings.json");
    if (!services.prefs) {
        auto prefs = std::make_unique<Engine::FilePreferenceStore>(services.userDataDir / kPreferencesFile);
        if (unwritable) prefs->RefuseSaves();
        services.prefs = std::move(prefs);
    }
    if (!services.saves) {
        auto saves = std::make_unique<Engine::EncryptedFileSaveSerializer>(
            services.userDataDir, services.settings->RequireString(kSavePasswordKey));
        if (unwritable) saves->RefuseSaves();
        services.saves = std::move(saves);
    }
}

void AssembleAutosave(Engine::Scene& scene, GameServices& services) {
    scene.CreateObject("PreferencesAutosave").AddComponent<PreferencesAutosave>().prefs = services.prefs.get();
}

void PauseGame(Engine::Scene& scene, GameServices& services, bool paused) {
    scene.SendApplicationPause(paused);
    if (paused && services.prefs) services.prefs->Save();
}

void QuitGame(Engine::Scene& scene, GameServices& services) {
    scene.SendApplicationQuit();
    if (services.prefs) services.prefs->Save();
    if (services.logFile) Engine::Log::SetFile({});
}

}  // namespace App
