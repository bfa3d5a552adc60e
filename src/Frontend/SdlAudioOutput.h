#pragma once
// The sound device behind the game's audio mixer, through SDL_mixer.
//
// Clips are mono float samples; each (clip, pitch) is converted once to the device's 16-bit stereo at the
// device rate (the pitch resamples it, so the key click's random pitches become a handful of cached
// variants) and kept until the output closes. A voice plays on a free mixer channel at its volume times its
// group's gain; a group's gain change reaches the voices already playing. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Audio/AudioMixer.h"

struct Mix_Chunk;

namespace Frontend {

class SdlAudioOutput final : public Engine::IAudioOutput {
public:
    // Opens the default sound device; nullptr (with the reason in `error`) when there is none.
    [[nodiscard]] static std::unique_ptr<SdlAudioOutput> Open(std::string& error);
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    void Start(const Engine::VoiceStart& voice) override;
    void Stop(std::uint64_t voice) override;
    void SetPitch(std::uint64_t voice, float pitch) override;
    void SetGroupGain(std::string_view group, float decibels) override;

private:
    SdlAudioOutput() = default;
    struct Converted {
        std::vector<std::int16_t> samples;  // interleaved stereo
        Mix_Chunk* chunk = nullptr;
    };
    struct Voice {
        int channel = -1;
        std::string group;
        float volume = 1;
    };
    Mix_Chunk* ChunkOf(const Engine::AudioClip& clip, float pitch);
    [[nodiscard]] float Gain(std::string_view group) const;
    void ApplyVolume(const Voice& v) const;

    int rate_ = 44100;
    std::map<std::pair<const Engine::AudioClip*, int>, std::unique_ptr<Converted>> chunks_;
    std::map<std::uint64_t, Voice> voices_;
    std::map<std::string, float, std::less<>> gains_;  // linear
};

}  // namespace Frontend
