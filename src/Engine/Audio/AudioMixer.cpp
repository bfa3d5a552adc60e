/*
 * Hands voices and group gains to one attached output, and implements the output that logs these
 * calls. Gains sit in a parameter map, so a level set while no output is attached is kept and sent
 * once one arrives. Voices are not kept: one started without an output still gets a number but is
 * not replayed later.
 */
#include "Engine/Audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "Engine/Log.h"

namespace Engine {

void RecordingAudioOutput::Start(const VoiceStart& v) {
    voiceSource_[v.voice] = v.source;
    log_.push_back({v.oneShot ? Entry::Kind::OneShot : Entry::Kind::Play, v.source, v.clip ? v.clip->name : "", v.pitch, v.voice});
}

void RecordingAudioOutput::Stop(std::uint64_t voice) {
    // A voice that was never started gets an empty source here, and operator[] adds it to the map.
    // Names outlive Stop and Clear, so later entries keep their label.
    log_.push_back({Entry::Kind::Stop, voiceSource_[voice], "", 0, voice});
}

void RecordingAudioOutput::SetPitch(std::uint64_t voice, float pitch) {
    log_.push_back({Entry::Kind::Pitch, voiceSource_[voice], "", pitch, voice});
}

void RecordingAudioOutput::SetGroupGain(std::string_view group, float decibels) {
    log_.push_back({Entry::Kind::Gain, std::string(group), "", decibels, 0});
}

std::vector<std::string> RecordingAudioOutput::PlayedClips() const {
    std::vector<std::string> out;
    for (const auto& e : log_)
        if (e.kind == Entry::Kind::Play || e.kind == Entry::Kind::OneShot) out.push_back(e.clip);
    return out;
}

AudioMixer::AudioMixer() : AudioMixer({{"Music", "MusicVolume"}, {"Sfx", "SfxVolume"}}) {}

AudioMixer::AudioMixer(std::vector<Group> groups) : groups_(std::move(groups)) {
    for (const auto& g : groups_) parameters_[g.volumeParameter] = 0;
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
    auto it = parameters_.find(parameter);
    if (it == parameters_.end()) {
        Log::Error("Audio: the mixer has no exposed parameter \"" + std::string(parameter) + "\"");
        return false;
    }
    // NaN and both infinities become -80, so even +infinity means silence; a finite 35 is stored
    // as 20.
    it->second = std::isfinite(decibels) ? std::clamp(decibels, -80.0f, 20.0f) : -80.0f;
    // Groups may share a parameter, so the loop goes on after a match.
    if (output_)
        for (const auto& g : groups_)
            if (g.volumeParameter == parameter) output_->SetGroupGain(g.name, it->second);
    return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& decibels) const {
    auto it = parameters_.find(parameter);
    if (it == parameters_.end()) return false;
    decibels = it->second;
    return true;
}

float AudioMixer::GroupDecibels(std::string_view group) const {
    // The find cannot miss: the constructor enters each group's parameter and nothing erases one.
    for (const auto& g : groups_)
        if (g.name == group) return parameters_.find(g.volumeParameter)->second;
    return 0;
}

float AudioMixer::DecibelsToLinear(float decibels) { return decibels <= -80.0f ? 0.0f : std::pow(10.0f, decibels / 20.0f); }

void AudioMixer::SetOutput(IAudioOutput* output) {
    output_ = output;
    if (output_)
        for (const auto& g : groups_) output_->SetGroupGain(g.name, GroupDecibels(g.name));
}

std::uint64_t AudioMixer::StartVoice(VoiceStart voice) {
    // Numbering starts at 1, which leaves 0 to mean "no voice" in the calls below.
    voice.voice = nextVoice_++;
    if (output_) output_->Start(voice);
    return voice.voice;
}

void AudioMixer::StopVoice(std::uint64_t voice) {
    if (output_ && voice) output_->Stop(voice);
}

void AudioMixer::SetVoicePitch(std::uint64_t voice, float pitch) {
    if (output_ && voice) output_->SetPitch(voice, pitch);
}

}  // namespace Engine
