#pragma once
// The whole game scene, as typebattle builds it, on the shipped assets with user folders of its own.

#include <filesystem>
#include <string_view>

#include "App/GameApp.h"
#include "FrameDriver.h"
#include "Wordloom/Scripts/Util/TypingContext.h"
#include "../Engine/StorageTestDir.h"

namespace AppTest {

using StorageTest::TempDir;

struct GameFixture {
    TempDir dir;
    Wordloom::ScopedTypingContext typing;
    App::GameServices services;
    TestSupport::FrameDriver driver;

    explicit GameFixture(const std::filesystem::path& assets = TB_ASSETS_DIR) {
        services.assetsDir = assets;
        services.headless = true;
        services.userDataDir = dir / "data";
        services.userConfigDir = dir / "config";
    }
    Engine::Scene& scene() { return *driver.scene; }
};


// The race modes' stored speeds are written to the error log after loading, by design (the game switches
// the log off at start-up); they are diagnostics, not faults.
inline bool IsSpeedDiagnostic(std::string_view line) {
    return line.find(" --- ") != std::string_view::npos;
}

}  // namespace AppTest
