#pragma once
// What the running game owns outside the scene: platform services (real or fake) and the data assets read
// from assets/. Components never look these up: the assembly hands each component the pointers it needs.
// Each section is filled by the assembly file named beside it.

#include <filesystem>
#include <memory>

#include "Engine/Storage/PreferenceStore.h"
#include "Engine/Storage/SaveSerializer.h"
#include "Engine/Storage/Settings.h"

namespace App {

struct GameServices {
    std::filesystem::path assetsDir;  // where the game data lives
    bool headless = false;

    // Platform services and data assets are added here, each owned by a std::unique_ptr.

    // StorageAssembly.cpp. Files go to `userDataDir` (empty: the XDG data folder) and the settings override is
    // read from `userConfigDir` (empty: the XDG config folder). A store already set (a test's fake) is kept.
    std::filesystem::path userDataDir;
    std::filesystem::path userConfigDir;
    std::unique_ptr<Engine::Settings> settings;
    std::unique_ptr<Engine::IPreferenceStore> prefs;
    std::unique_ptr<Engine::ISaveSerializer> saves;
};

}  // namespace App
