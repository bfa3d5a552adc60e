#pragma once
// A sound player on a scene object. It plays its clip (one voice at a time) and any number of one-shots,
// through its mixer group. Playback time follows unscaled time: a clip of L seconds at pitch p plays for
// L / p seconds, then the source stops by itself unless it loops.

#include <cstdint>
#include <string>

#include "Engine/Audio/AudioMixer.h"
#include "Engine/Component.h"

namespace Engine {

class AudioSource : public Component {
public:
    // Authored
    const AudioClip* clip = nullptr;   // owned by the clip library
    AudioMixer* mixer = nullptr;       // nullptr: plays silently (state only)
    std::string mixerGroup = "Sfx";
    float volume = 1;                  // linear 0..1
    bool loop = false;
    bool playOnAwake = false;

    // Plays the clip from the start (restarting it when it is playing). Nothing without a clip.
    void Play();
    // Plays a clip once over whatever plays; does not change `clip`, `isPlaying` or stop anything.
    void PlayOneShot(const AudioClip* oneShot, float volumeScale = 1);
    void Stop();
    [[nodiscard]] bool isPlaying() const { return playing_; }
    // Replaces the clip; a playing clip stops.
    void SetClip(const AudioClip* newClip);
    [[nodiscard]] float pitch() const { return pitch_; }
    void SetPitch(float pitch);  // clamped to -3..3; the running voice follows
    [[nodiscard]] double time() const { return time_; }  // seconds into the clip

    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    std::uint64_t voice_ = 0;
    bool playing_ = false;
    float pitch_ = 1;
    double time_ = 0;
};

}  // namespace Engine
