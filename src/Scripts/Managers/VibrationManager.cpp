/*
 * Plays haptics only while the switch is on and a service is set, and turns exceptions into log
 * warnings.
 */
#include "Scripts/Managers/VibrationManager.h"

#include <exception>

#include "Engine/Log.h"

namespace Assets::Scripts::Managers {

void VibrationManager::StartVibration(Engine::HapticType type) {
    if (!_isVibroOn || !_haptics) return;
    try {
        _haptics->Play(type);
    } catch (const std::exception& e) {
        Engine::Log::Warning(std::string("VibrationManager: haptics failed: ") + e.what());
    } catch (...) {
        // Reached by exceptions not derived from std::exception, which offer no text to log.
        Engine::Log::Warning("VibrationManager: haptics failed");
    }
}

void VibrationManager::Reset() {
    _isVibroOn = true;
    _haptics = nullptr;
}

}  // namespace Assets::Scripts::Managers
