#include <gtest/gtest.h>

#include "App/GameServices.h"
#include "App/StorageAssembly.h"
#include "Engine/Component.h"
#include "Engine/Scene.h"
#include "Engine/Storage/Settings.h"
#include "../Engine/StorageTestDir.h"

namespace {

using StorageTest::TempDir;

// Stores a preference when the application pauses or quits, as the game's components do.
class PrefsOnPauseAndQuit : public Engine::Component {
public:
    Engine::IPreferenceStore* prefs = nullptr;
    void OnApplicationPause(bool paused) override { prefs->SetInt("paused", paused ? 1 : 0); }
    void OnApplicationQuit() override { prefs->SetInt("quit", 1); }
};

struct Fixture {
    TempDir dir;
    App::GameServices services;
    Engine::Scene scene;
    Fixture() {
        services.assetsDir = TB_ASSETS_DIR;
        services.userDataDir = dir / "data";
        services.userConfigDir = dir / "config";
        App::AssembleStorage(services);
        scene.CreateObject("probe").AddComponent<PrefsOnPauseAndQuit>().prefs = services.prefs.get();
        scene.Boot();
    }
    [[nodiscard]] Engine::FilePreferenceStore OnDisk() const {
        return Engine::FilePreferenceStore(dir / "data" / "preferences.json");
    }
};

TEST(StorageAssembly, RealStoresInTheUserFolderFlushedOnPauseAndQuit) {
    Fixture f;
    ASSERT_TRUE(f.services.settings && f.services.prefs && f.services.saves);
    EXPECT_FALSE(std::filesystem::exists(f.dir / "data")) << "nothing is written before the first save";

    App::PauseGame(f.scene, f.services, true);
    EXPECT_EQ(f.OnDisk().GetInt("paused", -1), 1);
    App::PauseGame(f.scene, f.services, false);
    EXPECT_EQ(f.OnDisk().GetInt("paused", -1), 1) << "resuming does not flush";
    App::QuitGame(f.scene, f.services);
    EXPECT_EQ(f.OnDisk().GetInt("quit"), 1);
    EXPECT_EQ(f.OnDisk().GetInt("paused", -1), 0);

    ASSERT_TRUE(f.services.saves->Save("playerData", nlohmann::json{{"Coins", 3}}));
    EXPECT_TRUE(std::filesystem::exists(f.dir / "data" / "playerData.save"));
}

TEST(StorageAssembly, StoresAlreadySetAreKept) {
    TempDir dir;
    App::GameServices services;
    services.assetsDir = TB_ASSETS_DIR;
    services.userDataDir = dir / "data";
    services.userConfigDir = dir / "config";
    services.prefs = std::make_unique<Engine::MemoryPreferenceStore>();
    auto* fake = services.prefs.get();
    App::AssembleStorage(services);
    EXPECT_EQ(services.prefs.get(), fake);
    EXPECT_TRUE(services.saves);
}

TEST(StorageAssembly, TheUserSettingsOverrideTheSavePassword) {
    TempDir dir;
    std::filesystem::create_directories(dir / "config");
    StorageTest::WriteBytes(dir / "config" / "settings.json", R"({"saveEncodingPassword": "my own"})");
    const auto assemble = [&] {
        App::GameServices services;
        services.assetsDir = TB_ASSETS_DIR;
        services.userDataDir = dir / "data";
        services.userConfigDir = dir / "config";
        App::AssembleStorage(services);
        return services;
    };
    ASSERT_TRUE(assemble().saves->Save("playerData", nlohmann::json{{"Coins", 3}}));
    Engine::EncryptedFileSaveSerializer mine(dir / "data", "my own");
    EXPECT_EQ(mine.Load("playerData"), (nlohmann::json{{"Coins", 3}}));
}

}  // namespace
