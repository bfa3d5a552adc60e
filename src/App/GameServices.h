#pragma once
// What the running game owns outside the scene: platform services (real or fake) and the data assets read
// from assets/. Components never look these up: the assembly hands each component the pointers it needs.
// Each section is filled by the assembly file named beside it.

#include <filesystem>
#include <memory>

namespace App {

struct GameServices {
    std::filesystem::path assetsDir;  // where the game data lives
    bool headless = false;

    // Platform services and data assets are added here, each owned by a std::unique_ptr.
};

}  // namespace App
