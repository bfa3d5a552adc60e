#pragma once
// The global vibration switch: every haptic feedback of the game goes through StartVibration, so the player's
// switch silences all of it. A failure of the haptics device is swallowed (logged): a missing vibration never
// stops the game.
//
// Static holder: the assembly hands it the haptics service (SetHaptics) and tests reset it with Reset().

#include "Engine/Platform/Haptics.h"

namespace Assets::Scripts::Managers {

class VibrationManager {
public:
    VibrationManager() = delete;

    [[nodiscard]] static bool IsVibroOn() { return _isVibroOn; }
    static void EnableVibro(bool isEnable) { _isVibroOn = isEnable; }
    // Plays the pattern of that type while the switch is on.
    static void StartVibration(Engine::HapticType type);

    // Not owned; must outlive its use (nullptr: no haptics).
    static void SetHaptics(Engine::IHaptics* haptics) { _haptics = haptics; }
    // Back to the program's start: switch on, no haptics.
    static void Reset();

private:
    static inline bool _isVibroOn = true;
    static inline Engine::IHaptics* _haptics = nullptr;
};

}  // namespace Assets::Scripts::Managers
