/*
 * Holds mono float samples that come from a synthesized tone, a WAV file or the caller, and writes
 * them back as 16-bit WAV. A deferred clip keeps only its recipe until samples() is first called;
 * Render then fills the buffer and drops the recipe. The library looks a name up in its cache,
 * then on disk, then falls back to a deferred placeholder derived from the name, so a lookup gives
 * a clip even when no usable file exists.
 */
#include "Engine/Audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <numbers>

#include "Engine/Log.h"
#include "Engine/Random.h"

namespace Engine {

namespace {

// Rounds down and treats negative lengths as zero: 0.5 seconds at 44100 gives 22050 samples.
// Rendering and sampleCount share it, so the count announced before rendering matches the buffer.
std::size_t SampleCount(const ToneRecipe& r, int sampleRate) {
    return static_cast<std::size_t>(std::max(0.0f, r.seconds) * float(sampleRate));
}

void RenderTone(const ToneRecipe& r, int sampleRate, std::vector<float>& samples) {
    const std::size_t count = SampleCount(r, sampleRate);
    samples.resize(count);
    // Seeded from the recipe, so a given recipe renders the same noise each time.
    Random noise(r.seed);
    double phase = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const float t = float(i) / float(sampleRate);
        const float progress = count > 1 ? float(i) / float(count - 1) : 0.0f;
        const float freq = r.frequency + (r.endFrequency - r.frequency) * progress;
        // The phase is accumulated rather than computed from t, so the wave stays continuous while
        // the frequency glides from start to end.
        phase += 2.0 * std::numbers::pi * freq / sampleRate;
        float v = 0;
        switch (r.wave) {
            case ToneRecipe::Wave::Sine: v = float(std::sin(phase)); break;
            case ToneRecipe::Wave::Square: v = std::sin(phase) >= 0 ? 1.0f : -1.0f; break;
            case ToneRecipe::Wave::Noise: v = noise.Range(-1.0f, 1.0f); break;
        }
        float envelope = 1;
        if (r.attack > 0 && t < r.attack) envelope = t / r.attack;
        const float left = r.seconds - t;
        // Where attack and release overlap, the lower one counts. With a release of 0.5 and 0.25
        // seconds left, the limit is 0.5.
        if (r.release > 0 && left < r.release) envelope = std::min(envelope, std::max(0.0f, left / r.release));
        samples[i] = v * envelope * std::clamp(r.volume, 0.0f, 1.0f);
    }
}

}  // namespace

AudioClip::AudioClip() = default;
AudioClip::~AudioClip() = default;

// Const because reading samples triggers it. The recipe is moved out first, so later calls return
// at once and samples edited by the caller are not rendered over. The sampleRate used is the one
// set at the time of the first read.
void AudioClip::Render() const {
    if (!pending_) return;
    const std::unique_ptr<ToneRecipe> recipe = std::move(pending_);
    RenderTone(*recipe, sampleRate, samples_);
}

const std::vector<float>& AudioClip::samples() const {
    Render();
    return samples_;
}

std::vector<float>& AudioClip::samples() {
    Render();
    return samples_;
}

// Answers from the recipe while one is pending, so asking for the size does not force a render.
std::size_t AudioClip::sampleCount() const { return pending_ ? SampleCount(*pending_, sampleRate) : samples_.size(); }

void AudioClip::Defer(const ToneRecipe& recipe) {
    samples_.clear();
    pending_ = std::make_unique<ToneRecipe>(recipe);
}

std::unique_ptr<AudioClip> GenerateClip(std::string name, const ToneRecipe& r, int sampleRate) {
    auto clip = std::make_unique<AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = sampleRate;
    RenderTone(r, sampleRate, clip->samples());
    return clip;
}

// Derives a sound from the name alone, so a missing clip sounds the same in each run. The hash
// uses the name as written while the search for "music" ignores case, so "Hit" and "hit" hash
// differently.
ToneRecipe PlaceholderRecipe(std::string_view name) {
    std::uint64_t h = 1469598103934665603ULL;  // FNV-1a: stable across runs and platforms
    std::string lower;
    for (char c : name) {
        h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
        // The cast to unsigned char is needed because tolower is undefined for negative values
        // other than EOF.
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    ToneRecipe r;
    r.seed = h;
    if (lower.find("music") != std::string::npos) {
        r.wave = ToneRecipe::Wave::Sine;
        // Gives one of five steady pitches, from 220 to 440 in steps of 55.
        r.frequency = r.endFrequency = 220.0f + float(h % 5) * 55.0f;
        r.seconds = 8;
        r.volume = 0.25f;
        r.attack = 0.5f;
        r.release = 0.5f;
        return r;
    }
    switch (h % 3) {
        case 0: r.wave = ToneRecipe::Wave::Sine; break;
        case 1: r.wave = ToneRecipe::Wave::Square; r.volume = 0.3f; break;
        default: r.wave = ToneRecipe::Wave::Noise; r.volume = 0.4f; break;
    }
    // Different bits of the hash feed each property. The start lies between 300 and 1199, the end
    // is half as high again or a quarter lower, and the length runs from 0.08 to 0.32 seconds; a
    // remainder of 2 gives 0.20.
    r.frequency = 300.0f + float((h >> 8) % 900);
    r.endFrequency = r.frequency * (((h >> 20) & 1) ? 1.5f : 0.75f);
    r.seconds = 0.08f + float((h >> 24) % 5) * 0.06f;
    return r;
}

namespace {
// WAV numbers are little-endian; writing byte by byte gives that order on any host.
void PutU32(std::ofstream& out, std::uint32_t v) {
    const unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                                static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
    out.write(reinterpret_cast<const char*>(b), 4);
}
void PutU16(std::ofstream& out, std::uint16_t v) {
    const unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
    out.write(reinterpret_cast<const char*>(b), 2);
}
// The caller must make sure that four bytes exist at `at`; there is no range check here.
std::uint32_t U32(const std::string& d, std::size_t at) {
    return std::uint32_t(static_cast<unsigned char>(d[at])) | std::uint32_t(static_cast<unsigned char>(d[at + 1])) << 8 |
           std::uint32_t(static_cast<unsigned char>(d[at + 2])) << 16 | std::uint32_t(static_cast<unsigned char>(d[at + 3])) << 24;
}
std::uint16_t U16(const std::string& d, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(d[at]) | static_cast<unsigned char>(d[at + 1]) << 8);
}
}  // namespace

bool WriteWav(const std::filesystem::path& file, const AudioClip& clip) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        Log::Error("Audio: cannot write " + file.string());
        return false;
    }
    const auto dataBytes = static_cast<std::uint32_t>(clip.samples().size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes, so the 44-byte header counts as 36. For 100
    // samples, dataBytes is 200 and this field 236.
    PutU32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    PutU32(out, 16);
    PutU16(out, 1);  // PCM
    PutU16(out, 1);  // mono
    PutU32(out, static_cast<std::uint32_t>(clip.sampleRate));
    PutU32(out, static_cast<std::uint32_t>(clip.sampleRate * 2));
    PutU16(out, 2);
    PutU16(out, 16);
    out.write("data", 4);
    PutU32(out, dataBytes);
    // Clamping first keeps loud samples from wrapping around in 16 bits: 1.5 becomes 32767, 0.5
    // becomes 16384 and -1 becomes -32767.
    for (float s : clip.samples()) PutU16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f))));
    // Pushes buffered bytes out now, so that a full disk shows up in the check below.
    out.flush();
    if (!out) {
        Log::Error("Audio: write error in " + file.string());
        return false;
    }
    return true;
}

// Walks the chunks until the first data chunk, skips those it does not know, and mixes stereo down
// to mono. Each failure is logged and returns nullptr.
std::unique_ptr<AudioClip> ReadWav(const std::filesystem::path& file) {
    auto fail = [&](const std::string& why) -> std::unique_ptr<AudioClip> {
        Log::Error("Audio: " + file.string() + ": " + why);
        return nullptr;
    };
    std::ifstream in(file, std::ios::binary);
    if (!in) return fail("cannot read the file");
    const std::string d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (d.size() < 12 || d.compare(0, 4, "RIFF") != 0 || d.compare(8, 4, "WAVE") != 0) return fail("not a WAV file");
    std::uint16_t format = 0, channels = 0, bits = 0;
    std::uint32_t rate = 0;
    bool haveFormat = false;
    for (std::size_t at = 12; at + 8 <= d.size();) {
        const std::string id = d.substr(at, 4);
        const std::uint32_t size = U32(d, at + 4);
        const std::size_t body = at + 8;
        // The loop condition guarantees body <= d.size(), so the subtraction cannot wrap, and the
        // reads inside the chunk stay within the file.
        if (size > d.size() - body) return fail("chunk \"" + id + "\" runs past the end of the file");
        if (id == "fmt ") {
            if (size < 16) return fail("format chunk too short");
            format = U16(d, body);
            channels = U16(d, body + 2);
            rate = U32(d, body + 4);
            bits = U16(d, body + 14);
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) return fail("data before the format chunk");
            const bool pcm = format == 1 && (bits == 8 || bits == 16);
            const bool flt = format == 3 && bits == 32;
            if (!pcm && !flt) return fail("unsupported sample format");
            if (channels < 1 || channels > 2 || rate == 0 || rate > 384000) return fail("unsupported channels or rate");
            const std::size_t frameBytes = std::size_t(channels) * (bits / 8);
            auto clip = std::make_unique<AudioClip>();
            clip->name = file.stem().string();
            clip->sampleRate = static_cast<int>(rate);
            // Integer division drops an incomplete last frame.
            const std::size_t frames = size / frameBytes;
            clip->samples().resize(frames);
            for (std::size_t f = 0; f < frames; ++f) {
                float sum = 0;
                for (std::size_t c = 0; c < channels; ++c) {
                    const std::size_t p = body + f * frameBytes + c * (bits / 8);
                    // 8-bit samples are unsigned with silence at 128, so 192 reads as 0.5; 16-bit
                    // ones are signed.
                    if (bits == 8) sum += (static_cast<unsigned char>(d[p]) - 128) / 128.0f;
                    else if (bits == 16) sum += static_cast<std::int16_t>(U16(d, p)) / 32768.0f;
                    else {
                        const std::uint32_t raw = U32(d, p);
                        float v;
                        std::memcpy(&v, &raw, 4);
                        // NaN and infinity become silence, so one bad sample cannot spread through
                        // later mixing.
                        sum += std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
                    }
                }
                clip->samples()[f] = sum / channels;
            }
            return clip;
        }
        // Chunks start on even offsets, so an odd size is followed by a pad byte: a body at 20
        // with size 5 puts the next chunk at 26.
        at = body + size + (size & 1);
    }
    return fail("no data chunk");
}

const AudioClip* AudioClipLibrary::Get(std::string_view name) {
    if (auto it = clips_.find(name); it != clips_.end()) return it->second.get();
    std::unique_ptr<AudioClip> clip;
    if (!soundsDir_.empty()) {
        const auto file = soundsDir_ / (std::string(name) + ".wav");
        std::error_code ec;
        if (std::filesystem::exists(file, ec)) clip = ReadWav(file);  // a damaged file falls back to a placeholder
    }
    if (!clip) {
        clip = std::make_unique<AudioClip>();
        clip->Defer(PlaceholderRecipe(name));
    }
    // Add files the clip under this name, so it must be the requested one. ReadWav used the file
    // stem, which for "ui/click" would be just "click", and the next lookup would miss.
    clip->name = std::string(name);
    return Add(std::move(clip));
}

// Takes ownership and returns a non-owning pointer. On a duplicate name the passed clip is
// destroyed and the caller gets the existing one, so pointers handed out earlier stay valid.
const AudioClip* AudioClipLibrary::Add(std::unique_ptr<AudioClip> clip) {
    if (auto it = clips_.find(clip->name); it != clips_.end()) {
        Log::Warning("Audio: clip \"" + clip->name + "\" already exists; the first one is kept");
        return it->second.get();
    }
    const AudioClip* raw = clip.get();
    clips_.emplace(clip->name, std::move(clip));
    return raw;
}

}  // namespace Engine
