/*
 * Plays the game's voices on SDL_mixer channels. Open acquires the audio subsystem and the device
 * and learns the actual rate, which ChunkOf needs to resample clips. Start turns a clip into a
 * chunk, plays it and records the channel under the voice's id, by which Stop finds it and
 * SetGroupGain adjusts it. Chunks point into sample buffers owned by chunks_, so those must
 * outlive playback.
 */
#include "Frontend/SdlAudioOutput.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "Engine/Audio/AudioClip.h"

namespace Frontend {
namespace {
constexpr int kChannels = 32;
}

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlAudioOutput> out(new SdlAudioOutput());
    int frequency = 44100, channels = 2;
    Uint16 format = 0;
    // Mix_QuerySpec returns 0 when nothing is open. The device may run at another rate than the
    // one asked for, so the reported one is kept for resampling.
    if (Mix_QuerySpec(&frequency, &format, &channels) != 0 && format == AUDIO_S16SYS && channels == 2) {
        out->rate_ = frequency;
    } else {
        error = "the sound device does not take 16-bit stereo";
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    return out;
}

SdlAudioOutput::~SdlAudioOutput() {
    // Silences every channel first, so that none is still playing a chunk when it is freed.
    Mix_HaltChannel(-1);
    for (auto& [key, c] : chunks_) Mix_FreeChunk(c->chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioOutput::ChunkOf(const Engine::AudioClip& clip, float pitch) {
    pitch = std::clamp(pitch, 0.25f, 4.0f);
    // Pitches are cached in hundredths: 1.0 and 1.004 share key 100. The step below uses the key
    // and not the pitch, so the result does not depend on which of them came first.
    const int pitchKey = static_cast<int>(std::lround(pitch * 100));
    // The clip's address is its identity here, so a clip must stay alive and unchanged while its
    // entries are in use.
    auto& slot = chunks_[{&clip, pitchKey}];
    if (slot) return slot->chunk;
    slot = std::make_unique<Converted>();
    // Resample by linear interpolation: the step through the clip is its rate over ours, times the pitch.
    const double step = static_cast<double>(clip.sampleRate) / rate_ * (pitchKey / 100.0);
    const std::vector<float>& samples = clip.samples();
    const std::size_t n = samples.size();
    // A clip of 100 samples at 22050 Hz on a 44100 Hz device has a step of 0.5 and gives 199
    // frames. The empty case is split off because n - 1 would wrap round.
    const auto frames = n == 0 ? std::size_t{0} : static_cast<std::size_t>(static_cast<double>(n - 1) / step) + 1;
    slot->samples.resize(frames * 2);
    for (std::size_t i = 0; i < frames; ++i) {
        const double at = static_cast<double>(i) * step;
        const auto k = static_cast<std::size_t>(at);
        const double t = at - static_cast<double>(k);
        // The last frame can fall on the last sample, which has no successor; the limit repeats
        // it.
        const float a = samples[std::min(k, n - 1)], b = samples[std::min(k + 1, n - 1)];
        const auto v = static_cast<std::int16_t>(std::clamp(a + (b - a) * static_cast<float>(t), -1.0f, 1.0f) * 32767.0f);
        slot->samples[2 * i] = slot->samples[2 * i + 1] = v;
    }
    // SDL_mixer does not copy these samples, which is why they are stored beside the chunk. An
    // empty clip keeps a null chunk, and Start then plays nothing.
    if (!slot->samples.empty())
        slot->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(slot->samples.data()),
                                        static_cast<Uint32>(slot->samples.size() * sizeof(std::int16_t)));
    return slot->chunk;
}

float SdlAudioOutput::Gain(std::string_view group) const {
    const auto it = gains_.find(group);
    return it == gains_.end() ? 1.0f : it->second;
}

void SdlAudioOutput::ApplyVolume(const Voice& v) const {
    // Volume 0.5 in a group with gain 0.5 gives 32 of SDL_mixer's 128.
    Mix_Volume(v.channel, static_cast<int>(std::lround(std::clamp(v.volume * Gain(v.group), 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

void SdlAudioOutput::Start(const Engine::VoiceStart& voice) {
    if (!voice.clip) return;
    Mix_Chunk* chunk = ChunkOf(*voice.clip, voice.pitch);
    if (!chunk) return;
    const int channel = Mix_PlayChannel(-1, chunk, voice.loop ? -1 : 0);
    if (channel < 0) return;  // every channel busy: this sound is dropped
    // A channel that finished an earlier voice now belongs to this one.
    std::erase_if(voices_, [channel](const auto& entry) { return entry.second.channel == channel; });
    Voice v{channel, voice.group, voice.volume};
    ApplyVolume(v);
    voices_[voice.voice] = std::move(v);
}

void SdlAudioOutput::Stop(std::uint64_t voice) {
    const auto it = voices_.find(voice);
    // Start has already erased an id whose channel went to a later voice, so stopping it does not
    // cut off the newer sound.
    if (it == voices_.end()) return;
    Mix_HaltChannel(it->second.channel);
    voices_.erase(it);
}

void SdlAudioOutput::SetPitch(std::uint64_t, float) {
    // A playing voice keeps its pitch; the game sets the pitch before each play.
}

void SdlAudioOutput::SetGroupGain(std::string_view group, float decibels) {
    // Stored even when no voice of the group is playing, so that later ones start with it.
    gains_[std::string(group)] = Engine::AudioMixer::DecibelsToLinear(decibels);
    for (const auto& [id, v] : voices_)
        if (v.group == group) ApplyVolume(v);
}

}  // namespace Frontend
