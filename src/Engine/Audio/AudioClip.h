#pragma once
// Sound clips: named, mono, float samples in [-1, 1].
//
// Placeholder sounds are made, not shipped: ToneRecipe describes a tone, sweep or noise burst and Generate
// renders it; AudioClipLibrary::Get(name) returns <folder>/<name>.wav when that file exists and otherwise a
// placeholder generated from the name (the same name always sounds the same), so the game has a distinct
// sound for every clip it names before any sound is authored.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Object.h"

namespace Engine {

struct ToneRecipe;

class AudioClip final : public Asset {
public:
    int sampleRate = 44100;

    // Mono. A clip made with Defer is rendered the first time its samples are read: a placeholder that is
    // never played costs nothing, and the game's start does not wait for music it has not reached yet.
    [[nodiscard]] const std::vector<float>& samples() const;
    [[nodiscard]] std::vector<float>& samples();
    [[nodiscard]] std::size_t sampleCount() const;
    [[nodiscard]] double length() const { return sampleRate > 0 ? double(sampleCount()) / sampleRate : 0.0; }
    // Drops the samples; `recipe` is rendered at this clip's rate when they are first read.
    void Defer(const ToneRecipe& recipe);
    ~AudioClip() override;
    AudioClip();

private:
    void Render() const;
    mutable std::vector<float> samples_;
    mutable std::unique_ptr<ToneRecipe> pending_;
};

struct ToneRecipe {
    enum class Wave { Sine, Square, Noise };
    Wave wave = Wave::Sine;
    float frequency = 440;      // Hz at the start
    float endFrequency = 440;   // Hz at the end (a sweep when different)
    float seconds = 0.2f;
    float volume = 0.5f;        // peak, 0..1
    float attack = 0.005f;      // seconds of fade-in
    float release = 0.05f;      // seconds of fade-out
    std::uint64_t seed = 1;     // noise only
};

// Renders at once; Defer renders the same samples on first use.
[[nodiscard]] std::unique_ptr<AudioClip> GenerateClip(std::string name, const ToneRecipe& recipe, int sampleRate = 44100);
// The recipe a placeholder of that name uses: a short blip, sweep or noise burst picked by the name's hash;
// names that contain "music" (any case) get a longer melodic loop.
[[nodiscard]] ToneRecipe PlaceholderRecipe(std::string_view name);

// 16-bit PCM mono WAV. Read accepts 8/16-bit PCM and 32-bit float, mono or stereo (mixed down); any other
// or damaged file is refused with an error naming the file.
bool WriteWav(const std::filesystem::path& file, const AudioClip& clip);
[[nodiscard]] std::unique_ptr<AudioClip> ReadWav(const std::filesystem::path& file);

// Owns the clips of the game, by name. Clips live as long as the library.
class AudioClipLibrary {
public:
    explicit AudioClipLibrary(std::filesystem::path soundsDir = {}) : soundsDir_(std::move(soundsDir)) {}

    // The clip of that name: loaded once from <soundsDir>/<name>.wav, else generated. Never nullptr.
    const AudioClip* Get(std::string_view name);
    // Adds a clip (authored or generated). A name already present keeps its first clip (sources may point
    // at it), with a warning; the clip returned is the one in the library.
    const AudioClip* Add(std::unique_ptr<AudioClip> clip);
    [[nodiscard]] std::size_t size() const { return clips_.size(); }

private:
    std::filesystem::path soundsDir_;
    std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips_;
};

}  // namespace Engine
