#pragma once
// Haptic feedback for the typing input of the running mode: each input event with an entry plays the entry's
// pattern through the vibration gate (so the player's vibration switch silences it), then, when the entry asks
// for it, a random wrong-input sound. The sound does not depend on the vibration switch.

#include "Corvel/Legacy/LibS/LinkedLibrary.h"
#include "Corvel/Legacy/LibS/ParametersBucket.h"
#include "Corvel/Legacy/Services/EventableService.h"
#include "Engine/Platform/Haptics.h"
#include "Scripts/Data/InputData.h"
#include "Scripts/Enum/InputEvent.h"

namespace Assets::Scripts::Managers {
class AudioManager;
}

namespace Assets::Scripts::Helpers::Feedbacks {

class InputVibrationBucket : public Corvel::LibS::ParametersBucket<Enum::InputEvent> {
public:
    // Authored
    Engine::HapticType HapticType = Engine::HapticType::LightImpact;
    bool PlayWrondSound = false;
};

class InputVibrationLibrary : public Corvel::LibS::LinkedLibrary<Enum::InputEvent, InputVibrationBucket> {};

class InputVibrations final : public Corvel::Services::EventableService<Enum::InputEvent, InputVibrationBucket,
                                                                         InputVibrationLibrary, Data::InputData> {
public:
    // Authored
    Managers::AudioManager* _audioManager = nullptr;  // none: no sound

    void RequireUpdate(const Packer& args) override;
};

}  // namespace Assets::Scripts::Helpers::Feedbacks
