/*
 * Looks up the input event and plays its haptic pattern, then the optional wrong-input sound.
 */
#include "Scripts/Helpers/Feedbacks/InputVibrations.h"

#include "Scripts/Managers/AudioManager.h"
#include "Scripts/Managers/VibrationManager.h"

namespace Assets::Scripts::Helpers::Feedbacks {

void InputVibrations::RequireUpdate(const Packer& args) {
    const InputVibrationBucket* entry = _serviceLibrary.Item(args.Event);
    if (!entry) return;
    // Read before the vibration starts, so entry is not needed after that call.
    const bool wrongSound = entry->PlayWrondSound;
    Managers::VibrationManager::StartVibration(entry->HapticType);
    if (wrongSound && _audioManager) _audioManager->PlayRandomWrongInputSound();
}

}  // namespace Assets::Scripts::Helpers::Feedbacks
