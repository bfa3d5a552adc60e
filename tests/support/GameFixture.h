#pragma once
// The whole game scene, as typebattle builds it, on the shipped assets with user folders of its own.

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string_view>

#include "App/GameApp.h"
#include "App/GameFlowContent.h"
#include "Engine/Storage/PreferenceStore.h"
#include "FrameDriver.h"
#include "Scripts/Controllers/UIControllers/BaseUIPanelController.h"
#include "Scripts/Managers/LevelManagers/KeyDashLevelManager.h"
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

    // Before the game is assembled: the battle's rounds in authored order whatever cohort the new player draws
    // (the race first), and the rivals' pace from a stored 2.0 letters a second.
    void RoundsInAuthoredOrder() {
        auto prefs = std::make_unique<Engine::MemoryPreferenceStore>();
        prefs->SetFloat("MechanicsAverageSpeed_KeyDash", 2.0f);
        services.prefs = std::move(prefs);
        auto flow = std::make_unique<App::GameFlowContent>(App::LoadGameFlowContent(services.assetsDir));
        flow->useCohort = false;
        services.gameFlow = std::move(flow);
    }

    Assets::Scripts::Controllers::BaseUIPanelController& Panel(Assets::Scripts::Enum::PanelTypeEnum type) {
        for (auto* p : scene().FindAll<Assets::Scripts::Controllers::BaseUIPanelController>(true))
            if (p->PanelType() == type) return *p;
        throw std::runtime_error("no such panel");
    }

    // Taps start on the menu and lets the lobby start the race by itself (or starts it after 15 s).
    void StartRace() {
        using Assets::Scripts::Enum::PanelTypeEnum;
        auto* race = scene().FindFirst<Assets::Scripts::Managers::KeyDashLevelManager>(true);
        Panel(PanelTypeEnum::Main).OpenExtraStateAction.Raise(Assets::Scripts::Enum::LevelManagerEnum::FakeLobby, true);
        driver.Step(60 * 15);
        if (!race->IsGamePlaying()) Panel(PanelTypeEnum::Lobby).StartGameAction.Raise();
        for (int i = 0; i < 60 * 30 && !race->IsGamePlaying(); ++i) driver.Step();
    }
};


// The race modes' stored speeds are written to the error log after loading, by design (the game switches
// the log off at start-up); they are diagnostics, not faults.
inline bool IsSpeedDiagnostic(std::string_view line) {
    return line.find(" --- ") != std::string_view::npos;
}

}  // namespace AppTest
