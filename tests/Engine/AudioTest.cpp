/*
 * Checks playback, mixer volumes and clip data through a recording output, so sound is judged by
 * log entries and sample values. AudioScene joins one source to a mixer and that output; tests act
 * on the source or the mixer, move time with the frame driver, then read both the source's state
 * and the log. The clip tests need no scene: they generate samples from a recipe and compare them
 * with what comes back from a WAV file, the library or a deferred clip.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioMixer.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Log.h"
#include "FrameDriver.h"

namespace {

using namespace Engine;
using Kind = RecordingAudioOutput::Entry::Kind;

// Members are initialised in the order they are declared, and the source reference is taken from
// an object in the driver's scene. The driver must therefore stay above it.
struct AudioScene {
    TestSupport::FrameDriver driver;
    AudioClipLibrary clips;
    AudioMixer mixer;
    RecordingAudioOutput output;
    AudioSource& source;

    AudioScene() : source(driver.scene->CreateObject("Click").AddComponent<AudioSource>()) {
        mixer.SetOutput(&output);
        // Drops whatever was logged while the output was attached, so tests can count from zero,
        // as the exact size of 4 below does.
        output.Clear();
        source.mixer = &mixer;
        source.clip = Tone("beep", 0.5f);
        driver.scene->Boot();
    }
    // The library keeps the clip, so the returned pointer is good for as long as this scene lives.
    // The low rate of 1000 keeps clips small: 0.5 s makes about 500 samples.
    const AudioClip* Tone(const char* name, float seconds) {
        ToneRecipe r;
        r.seconds = seconds;
        return clips.Add(GenerateClip(name, r, 1000));
    }
};

TEST(AudioSource, PlaysFromTheStartStopsAndFinishesByItself) {
    AudioScene a;
    a.source.Play();
    EXPECT_TRUE(a.source.isPlaying());
    a.driver.StepSeconds(0.25);
    EXPECT_GT(a.source.time(), 0.2);
    a.source.Play();  // from the start again
    EXPECT_EQ(a.source.time(), 0);
    a.source.Stop();
    EXPECT_FALSE(a.source.isPlaying());

    const auto& log = a.output.Log();
    // Two Play calls and one Stop call make four entries, since the restart logs a Stop of its
    // own.
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0].kind, Kind::Play);
    EXPECT_EQ(log[0].clip, "beep");
    EXPECT_EQ(log[0].source, "Click");
    EXPECT_EQ(log[1].kind, Kind::Stop);  // restart stops the running voice
    EXPECT_EQ(log[2].kind, Kind::Play);
    EXPECT_EQ(log[3].kind, Kind::Stop);

    a.source.SetPitch(2);
    a.source.Play();
    a.driver.StepSeconds(0.2);  // 0.5 s of clip at double speed lasts 0.25 s
    EXPECT_TRUE(a.source.isPlaying());
    // Now 0.3 s have passed in total, beyond the 0.25 s the clip lasts at this pitch, so the
    // source ends without a Stop call.
    a.driver.StepSeconds(0.1);
    EXPECT_FALSE(a.source.isPlaying());
    EXPECT_EQ(a.output.Log().back().value, 2);
}

TEST(AudioSource, OneShotsOverlapAndLeaveTheClipAlone) {
    AudioScene a;
    const AudioClip* hit = a.Tone("hit", 0.1f);
    a.source.Play();
    a.source.PlayOneShot(hit);
    a.source.PlayOneShot(hit);
    EXPECT_EQ(a.source.clip->name, "beep");
    EXPECT_TRUE(a.source.isPlaying());
    EXPECT_EQ(a.output.PlayedClips(), (std::vector<std::string>{"beep", "hit", "hit"}));
    a.source.SetClip(hit);  // a playing clip stops when replaced
    EXPECT_FALSE(a.source.isPlaying());
    // With the object inactive and no clip left, Play must simply do nothing.
    a.source.gameObject().SetActive(false);
    a.source.SetClip(nullptr);
    a.source.Play();
    EXPECT_FALSE(a.source.isPlaying());
}

TEST(AudioMixer, ExposedVolumesInDecibelsReachTheOutput) {
    AudioScene a;
    LogCapture log;
    // Starts at a value other than the expected 0, so the check below proves that GetFloat really
    // wrote it.
    float db = 1;
    EXPECT_TRUE(a.mixer.GetFloat("MusicVolume", db));
    EXPECT_EQ(db, 0);
    EXPECT_TRUE(a.mixer.SetFloat("MusicVolume", -80));
    EXPECT_EQ(a.mixer.GroupDecibels("Music"), -80);
    EXPECT_EQ(a.mixer.GroupDecibels("Sfx"), 0);
    // The bottom of the range is exact silence. The plain formula, 10^(-80/20), would leave 0.0001
    // instead of 0.
    EXPECT_EQ(AudioMixer::DecibelsToLinear(-80), 0);
    EXPECT_FLOAT_EQ(AudioMixer::DecibelsToLinear(0), 1);
    ASSERT_FALSE(a.output.Log().empty());
    EXPECT_EQ(a.output.Log().back().kind, Kind::Gain);
    EXPECT_EQ(a.output.Log().back().source, "Music");
    EXPECT_EQ(a.output.Log().back().value, -80);

    // Master is not the name of an exposed parameter, so the write is refused with false and an
    // error that names it.
    EXPECT_FALSE(a.mixer.SetFloat("Master", 0));
    EXPECT_TRUE(log.Contains("Master", LogLevel::Error));
}

TEST(AudioClips, WavRoundTripAndDamagedFilesAreRefused) {
    LogCapture log;
    const auto dir = std::filesystem::path(testing::TempDir()) / "audio_wav";
    std::filesystem::create_directories(dir);
    ToneRecipe r;
    r.wave = ToneRecipe::Wave::Square;
    r.seconds = 0.05f;
    auto clip = GenerateClip("square", r, 8000);
    ASSERT_TRUE(WriteWav(dir / "square.wav", *clip));
    auto back = ReadWav(dir / "square.wav");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->sampleRate, 8000);
    ASSERT_EQ(back->samples().size(), clip->samples().size());
    // The tolerance leaves room for rounding in the file format. At 8000 samples a second 0.05 s
    // is about 400 samples, so a stride of 37 looks at 11 of them.
    for (std::size_t i = 0; i < clip->samples().size(); i += 37) EXPECT_NEAR(back->samples()[i], clip->samples()[i], 1e-3);

    // Cut in the middle of the data chunk: the chunk claims more than the file holds.
    std::string bytes;
    {
        std::ifstream in(dir / "square.wav", std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Both streams are temporaries, closed at the end of their statement, so the bytes are on disk
    // before ReadWav opens the files.
    std::ofstream(dir / "cut.wav", std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    std::ofstream(dir / "text.wav") << "not a sound";
    EXPECT_FALSE(ReadWav(dir / "cut.wav"));
    EXPECT_FALSE(ReadWav(dir / "text.wav"));
    EXPECT_TRUE(log.Contains("cut.wav", LogLevel::Error));

    // The library falls back to a generated placeholder for missing and damaged files.
    AudioClipLibrary library(dir);
    EXPECT_EQ(library.Get("square")->samples().size(), clip->samples().size());
    const AudioClip* placeholder = library.Get("cut");
    EXPECT_FALSE(placeholder->samples().empty());
    // The second call returns the same pointer: the placeholder is kept after the first request,
    // and callers may hold on to it.
    EXPECT_EQ(library.Get("cut"), placeholder);
}

TEST(AudioClips, PlaceholdersAreDeterministicAndDistinct) {
    const auto a1 = GenerateClip("a", PlaceholderRecipe("ButtonClick"));
    const auto a2 = GenerateClip("a", PlaceholderRecipe("ButtonClick"));
    const auto b = GenerateClip("b", PlaceholderRecipe("WallCrash"));
    EXPECT_EQ(a1->samples(), a2->samples());
    EXPECT_NE(a1->samples(), b->samples());
    EXPECT_GT(PlaceholderRecipe("BackMusic_1").seconds, 1.0f);
    // ASSERT stops at the first sample out of range instead of reporting thousands of them.
    for (float s : a1->samples()) ASSERT_LE(std::abs(s), 1.0f);
}

TEST(AudioClips, ADeferredClipKnowsItsLengthAndRendersTheSameSamplesWhenRead) {
    const ToneRecipe music = PlaceholderRecipe("back_music_1");
    AudioClip deferred;
    deferred.sampleRate = 8000;
    deferred.Defer(music);
    // The length comes from the recipe, before any sample is asked for. The samples call below
    // does the rendering, at the rate set above.
    EXPECT_DOUBLE_EQ(deferred.length(), music.seconds);
    EXPECT_EQ(deferred.samples(), GenerateClip("music", music, 8000)->samples());
    // The library's placeholders are deferred the same way.
    AudioClipLibrary library;
    EXPECT_EQ(library.Get("hit_1")->samples(), GenerateClip("hit_1", PlaceholderRecipe("hit_1"))->samples());
}

}  // namespace
