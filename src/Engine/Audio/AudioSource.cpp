/*
 * Keeps a player's state and its own playback clock, and tells the mixer when a voice starts,
 * stops or changes pitch. Update ends a clip by comparing that clock with the clip's length,
 * without asking the output, so the state runs the same with no mixer.
 */
#include "Engine/Audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "Engine/GameObject.h"
#include "Engine/Scene.h"

namespace Engine {

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::Play() {
    if (playing_) Stop();
    if (!clip) return;
    time_ = 0;
    playing_ = true;
    VoiceStart v;
    v.source = gameObject().name;
    v.clip = clip;
    v.group = mixerGroup;
    v.volume = std::clamp(volume, 0.0f, 1.0f);
    v.pitch = pitch_;
    v.loop = loop;
    voice_ = mixer ? mixer->StartVoice(std::move(v)) : 0;
}

void AudioSource::PlayOneShot(const AudioClip* oneShot, float volumeScale) {
    if (!oneShot || !mixer) return;
    VoiceStart v;
    v.source = gameObject().name;
    v.clip = oneShot;
    v.group = mixerGroup;
    v.volume = std::clamp(volume * volumeScale, 0.0f, 1.0f);
    v.pitch = pitch_;
    // The voice number is dropped, so a one-shot cannot be stopped or repitched from here.
    v.oneShot = true;
    mixer->StartVoice(std::move(v));
}

void AudioSource::Stop() {
    if (!playing_) return;
    playing_ = false;
    if (mixer) mixer->StopVoice(voice_);
    voice_ = 0;
}

void AudioSource::SetClip(const AudioClip* newClip) {
    if (newClip == clip) return;
    Stop();
    clip = newClip;
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = std::isfinite(pitch) ? std::clamp(pitch, -3.0f, 3.0f) : 1.0f;
    if (playing_ && mixer) mixer->SetVoicePitch(voice_, pitch_);
}

void AudioSource::Update() {
    if (!playing_ || !clip) return;
    // The size of the pitch counts, not its sign: at -2, half a second adds one second.
    time_ += double(scene().time().UnscaledDeltaTime()) * std::fabs(pitch_);
    const double length = clip->length();
    if (time_ < length) return;
    if (loop && length > 0) {
        // Keeps the overshoot: 2.3 s in a 2 s clip goes on at 0.3 s.
        time_ = std::fmod(time_, length);
        return;
    }
    // Finished by itself: the device has already let the voice go, so no Stop is sent.
    playing_ = false;
    voice_ = 0;
    time_ = 0;
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace Engine
