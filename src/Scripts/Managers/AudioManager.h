#pragma once
// Plays every sound effect and the background music, and applies the sound and music switches as the mixer
// volumes "SfxVolume" and "MusicVolume": 0 dB on, -80 dB off (music keeps playing, silent).
//
// An empty variant or music list plays nothing (authored lists are not empty; a missing list must not crash).

#include <string_view>
#include <vector>

#include "Engine/Component.h"
#include "Engine/Signal.h"
#include "Scripts/Enum/BackSoundEnum.h"
#include "Scripts/Enum/SoundEnum.h"

namespace Engine {
class AudioClip;
class AudioMixer;
class AudioSource;
}  // namespace Engine

class SoundModel;

// An authored music track.
class BackMusicModel {
public:
    // Authored
    const Engine::AudioClip* _backMusicClip = nullptr;  // owned by the clip library
    Assets::Scripts::Enum::BackSoundEnum _backSoundEnum = Assets::Scripts::Enum::BackSoundEnum::BackMusic_1;

    [[nodiscard]] const Engine::AudioClip* BackMusicClip() const { return _backMusicClip; }
    [[nodiscard]] Assets::Scripts::Enum::BackSoundEnum BackSoundEnum() const { return _backSoundEnum; }
};

namespace Assets::Scripts::Managers {

class SettingsManager;

class AudioManager : public Engine::Component {
public:
    // Authored
    Engine::AudioMixer* _mixer = nullptr;
    SettingsManager* _settingsManager = nullptr;
    Engine::AudioSource* _backMusicAudioSource = nullptr;
    std::vector<BackMusicModel> _backMusicModels;
    std::vector<SoundModel*> _bubbleBlowSoundModels;
    std::vector<SoundModel*> _wrongInputSoundModels;
    std::vector<SoundModel*> _hitSoundModels;
    std::vector<SoundModel*> _wallCrashSoundModels;
    std::vector<SoundModel*> _soundModels;  // played by key; the first entry of a key wins
    SoundModel* _buttonClickModel = nullptr;
    float _minPitchValue = 1.5f;
    float _maxPitchValue = 3.0f;

    static constexpr std::string_view SOUND_MIXER_ID = "SfxVolume";
    static constexpr std::string_view MUSIC_MIXER_ID = "MusicVolume";
    static constexpr float kOnDecibels = 0;
    static constexpr float kOffDecibels = -80;

    void PlaySound(Enum::SoundEnum sound);
    void StopSound(Enum::SoundEnum sound);
    void PlayRandomSound(const std::vector<SoundModel*>& sounds);
    void PlayRandomBubbleBlowSound() { PlayRandomSound(_bubbleBlowSoundModels); }
    void PlayRandomWrongInputSound() { PlayRandomSound(_wrongInputSoundModels); }
    void PlayRandomHitSound() { PlayRandomSound(_hitSoundModels); }
    void PlayRandomWallCrashSound() { PlayRandomSound(_wallCrashSoundModels); }
    void PlayButtonClickSound();
    void PlayRandomBackMusic();
    void StopBackMusic();
    void PlayBackMusic(Enum::BackSoundEnum track);

    void Awake() override;

private:
    void OnSettingsUpdated();
    [[nodiscard]] SoundModel* Find(Enum::SoundEnum sound) const;
    void PlayTrack(const Engine::AudioClip* clip);

    Engine::Subscription _settingsSubscription;
};

}  // namespace Assets::Scripts::Managers
