/*
 * Checks how the game's stores are set up in the user's folders and when their content reaches the
 * disk. AssembleStorage fills in the settings, preferences and saves that the services lack, and
 * takes a lock on the data folder that lasts as long as those services. PauseGame and QuitGame
 * first let the components store their values and then flush the preferences, while a save goes to
 * its own file straight away. The tests therefore compare what a second reader finds on disk, not
 * what the live stores hold.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "App/GameServices.h"
#include "App/StorageAssembly.h"
#include "Engine/Component.h"
#include "Engine/Log.h"
#include "Engine/Scene.h"
#include "Engine/Storage/Settings.h"
#include "../Engine/StorageTestDir.h"

namespace {

using StorageTest::TempDir;

// Stores a preference when the application pauses or quits, as the game's components do.
class PrefsOnPauseAndQuit : public Engine::Component {
public:
    // Not owned. It has to be set before the first pause or quit, since both callbacks use it
    // unchecked.
    Engine::IPreferenceStore* prefs = nullptr;
    void OnApplicationPause(bool paused) override { prefs->SetInt("paused", paused ? 1 : 0); }
    void OnApplicationQuit() override { prefs->SetInt("quit", 1); }
};

// The stores are assembled first, because the probe takes its pointer from them. The scene is
// declared after the services and so is destroyed before them, which keeps the probe from
// outliving the store.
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
    // Opens the file anew on each call, so it sees flushed values and not those still in the
    // memory of the live store.
    [[nodiscard]] Engine::FilePreferenceStore OnDisk() const {
        return Engine::FilePreferenceStore(dir / "data" / "preferences.json");
    }
};

TEST(StorageAssembly, RealStoresInTheUserFolderFlushedOnPauseAndQuit) {
    Fixture f;
    ASSERT_TRUE(f.services.settings && f.services.prefs && f.services.saves);
    // Only the lock that keeps a second copy out; nothing of the player's is written before the first save.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(f.dir / "data")) names.push_back(entry.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{"typebattle.lock"});

    App::PauseGame(f.scene, f.services, true);
    EXPECT_EQ(f.OnDisk().GetInt("paused", -1), 1);
    // Resuming sets "paused" to 0 in memory alone. The disk keeps the 1 from the pause until the
    // quit below flushes both keys, and then reads 0.
    App::PauseGame(f.scene, f.services, false);
    EXPECT_EQ(f.OnDisk().GetInt("paused", -1), 1) << "resuming does not flush";
    App::QuitGame(f.scene, f.services);
    EXPECT_EQ(f.OnDisk().GetInt("quit"), 1);
    EXPECT_EQ(f.OnDisk().GetInt("paused", -1), 0);

    // A save needs no pause or quit to be written: the file is there as soon as Save returns.
    ASSERT_TRUE(f.services.saves->Save("playerData", nlohmann::json{{"Coins", 3}}));
    EXPECT_TRUE(std::filesystem::exists(f.dir / "data" / "playerData.save"));
}

// Two copies of the game on one data folder would overwrite each other's save: the second one is refused
// before it reads anything, and the folder is free again once the first one has gone.
TEST(StorageAssembly, ASecondCopyOnTheSameDataFolderIsRefusedAsAlreadyRunning) {
    TempDir dir;
    // Makes separate services on the same two folders. They live on the heap so that the first set
    // can be destroyed in the middle of the test.
    const auto services = [&dir] {
        auto s = std::make_unique<App::GameServices>();
        s->assetsDir = TB_ASSETS_DIR;
        s->userDataDir = dir / "data";
        s->userConfigDir = dir / "config";
        return s;
    };
    auto first = services();
    App::AssembleStorage(*first);
    auto second = services();
    try {
        App::AssembleStorage(*second);
        ADD_FAILURE() << "the second copy was let in";
    } catch (const Engine::FatalError& e) {
        EXPECT_NE(std::string(e.what()).find("already running"), std::string::npos) << e.what();
    }
    EXPECT_EQ(second->prefs, nullptr);  // nothing of the player's was opened

    // Destroying the services is what gives up the lock; there is no separate release call.
    first.reset();
    auto third = services();
    EXPECT_NO_THROW(App::AssembleStorage(*third));
}

// Assembly fills only the gaps: a preference store set beforehand stays, compared here by address,
// while the missing save store is still created.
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
    // Returns the whole services object, so its lock lives as long as the caller keeps the result.
    const auto assemble = [&] {
        App::GameServices services;
        services.assetsDir = TB_ASSETS_DIR;
        services.userDataDir = dir / "data";
        services.userConfigDir = dir / "config";
        App::AssembleStorage(services);
        return services;
    };
    // The unnamed services last until the end of this statement, so the save is complete and the
    // folder free before the file is read back.
    ASSERT_TRUE(assemble().saves->Save("playerData", nlohmann::json{{"Coins", 3}}));
    // Reads the file with the password from the user's settings. It can be decoded this way only
    // if the override was used for writing.
    Engine::EncryptedFileSaveSerializer mine(dir / "data", "my own");
    EXPECT_EQ(mine.Load("playerData"), (nlohmann::json{{"Coins", 3}}));
}

}  // namespace
