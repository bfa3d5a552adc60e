#pragma once
// The audio mixer and the seam to the sound device.
//
// Sources route to a mixer group ("Music", "Sfx"); each group's volume is an exposed parameter in decibels
// ("MusicVolume", "SfxVolume"; 0 dB is full volume, -80 dB is silence). The mixer forwards voices and gains
// to an IAudioOutput: the window front end's device, a silent output when headless, or RecordingAudioOutput
// in tests (the play log).

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Audio/AudioClip.h"

namespace Engine {

struct VoiceStart {
    std::uint64_t voice = 0;
    std::string source;           // the playing object's name, for logs
    const AudioClip* clip = nullptr;
    std::string group;            // mixer group
    float volume = 1;             // linear, the source's volume times a one-shot's scale
    float pitch = 1;
    bool loop = false;
    bool oneShot = false;
};

// Where sound goes. Called on the main thread only; an implementation that feeds a device thread copies
// what it needs. Clips outlive every voice that plays them.
class IAudioOutput {
public:
    virtual ~IAudioOutput() = default;
    virtual void Start(const VoiceStart& voice) = 0;
    virtual void Stop(std::uint64_t voice) = 0;
    virtual void SetPitch(std::uint64_t voice, float pitch) = 0;
    virtual void SetGroupGain(std::string_view group, float decibels) = 0;
};

// Sound goes nowhere (the headless game).
class SilentAudioOutput final : public IAudioOutput {
public:
    void Start(const VoiceStart&) override {}
    void Stop(std::uint64_t) override {}
    void SetPitch(std::uint64_t, float) override {}
    void SetGroupGain(std::string_view, float) override {}
};

// The play log for tests: every call in order.
class RecordingAudioOutput final : public IAudioOutput {
public:
    struct Entry {
        enum class Kind { Play, OneShot, Stop, Pitch, Gain };
        Kind kind;
        std::string source;  // Play/OneShot/Stop/Pitch: the source's object; Gain: the group
        std::string clip;    // Play/OneShot
        float value = 0;     // Play/OneShot/Pitch: pitch; Gain: decibels
        std::uint64_t voice = 0;
    };

    void Start(const VoiceStart& v) override;
    void Stop(std::uint64_t voice) override;
    void SetPitch(std::uint64_t voice, float pitch) override;
    void SetGroupGain(std::string_view group, float decibels) override;

    [[nodiscard]] const std::vector<Entry>& Log() const { return log_; }
    // Names of the clips started (plays and one-shots), in order.
    [[nodiscard]] std::vector<std::string> PlayedClips() const;
    void Clear() { log_.clear(); }

private:
    std::vector<Entry> log_;
    std::map<std::uint64_t, std::string> voiceSource_;
};

class AudioMixer final : public Asset {
public:
    struct Group {
        std::string name;             // what sources name in mixerGroup
        std::string volumeParameter;  // its exposed volume, in dB
    };

    // The game's mixer: groups "Music" (parameter "MusicVolume") and "Sfx" ("SfxVolume"), both at 0 dB.
    AudioMixer();
    explicit AudioMixer(std::vector<Group> groups);

    // Exposed parameters, in decibels (clamped to -80..20). Unknown names are refused with an error.
    bool SetFloat(std::string_view parameter, float decibels);
    bool GetFloat(std::string_view parameter, float& decibels) const;
    // Gain of a group in dB (0 for a group the mixer does not have).
    [[nodiscard]] float GroupDecibels(std::string_view group) const;
    [[nodiscard]] static float DecibelsToLinear(float decibels);

    // Not owned; nullptr: sound goes nowhere. Setting an output tells it the current gains.
    void SetOutput(IAudioOutput* output);
    [[nodiscard]] IAudioOutput* output() const { return output_; }

    // Used by AudioSource.
    std::uint64_t StartVoice(VoiceStart voice);
    void StopVoice(std::uint64_t voice);
    void SetVoicePitch(std::uint64_t voice, float pitch);

private:
    std::vector<Group> groups_;
    std::map<std::string, float, std::less<>> parameters_;
    IAudioOutput* output_ = nullptr;
    std::uint64_t nextVoice_ = 1;
};

}  // namespace Engine
