#pragma once
// A test harness, not a feature: plays the headless game by itself, so that a battle can be watched in a
// terminal. It taps start on the menu, the lobby and the results (once their bars have filled), takes the
// win panel's reward as it stands (Take), takes the menu on a loss, and types the shown text at a steady rate
// with a seeded share of wrong keys. It prints one line per state change and per round result, and the round
// speeds and battle average when the results screen opens.

#include <cstdint>
#include <cstdio>
#include <string>

#include "Engine/Input.h"
#include "Engine/Random.h"
#include "Scripts/Enum/LevelManagerEnum.h"
#include "Scripts/Enum/PanelTypeEnum.h"

namespace Engine {
class Scene;
}

namespace Assets::Scripts::Managers {
class GameManager;
}

namespace App {

class Autoplayer {
public:
    // `charactersPerSecond` > 0; `wrongKeys` the share of keystrokes that miss (0 to 1).
    Autoplayer(Engine::Scene& scene, Assets::Scripts::Managers::GameManager& game, Engine::ScriptedInputSource& input,
               float charactersPerSecond, float wrongKeys = 0.05f, std::uint64_t seed = 7, std::FILE* out = stdout);

    // Before each frame: decides what to tap or type in it (fed through the scripted input or the panels).
    void BeforeFrame(float delta);
    // After each frame: reports what changed.
    void AfterFrame();

    [[nodiscard]] int Rounds() const { return rounds_; }

private:
    void Tap();
    void Type(float delta);
    void PrintSpeeds();
    void Print(const std::string& line);

    Engine::Scene& scene_;
    Assets::Scripts::Managers::GameManager& game_;
    Engine::ScriptedInputSource& input_;
    float interval_;
    float wrongKeys_;
    Engine::Random random_;
    std::FILE* out_;
    float untilKey_ = 0;
    float untilTap_ = 1.0f;
    Assets::Scripts::Enum::PanelTypeEnum shown_ = Assets::Scripts::Enum::PanelTypeEnum::Default;
    int lobbyTaps_ = 0;
    int round_ = 0;
    int rounds_ = 0;
    std::string lastPanels_;
};

}  // namespace App
