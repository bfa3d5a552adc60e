#pragma once
// An authored sound: the source that plays it and its key.

#include "Engine/Component.h"
#include "Scripts/Enum/SoundEnum.h"

namespace Engine {
class AudioSource;
}

class SoundModel : public Engine::Component {
public:
    // Authored
    Engine::AudioSource* _audioSource = nullptr;
    Assets::Scripts::Enum::SoundEnum _soundEnum = Assets::Scripts::Enum::SoundEnum::Button_Click;

    [[nodiscard]] Assets::Scripts::Enum::SoundEnum SoundType() const { return _soundEnum; }
    // Plays the source from the start.
    void PlayMusic();
    void StopMusic();
    void ChangePitch(float pitch);
};
