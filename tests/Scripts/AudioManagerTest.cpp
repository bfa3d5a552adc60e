/*
 * Checks which clip the audio manager picks for a request and that missing entries stay silent.
 * Sounds go from a source through the mixer to a recording output, whose list of played clips is
 * what the tests compare. The fixture builds the manager and its music source but leaves the sound
 * lists empty, so each test adds what it needs before booting the scene.
 */
#include "Scripts/Managers/AudioManager.h"

#include <gtest/gtest.h>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioMixer.h"
#include "Engine/Audio/AudioSource.h"
#include "FrameDriver.h"
#include "Scripts/SoundModel.h"

namespace {

using Assets::Scripts::Enum::SoundEnum;
using Assets::Scripts::Managers::AudioManager;

struct AudioFixture : ::testing::Test {
    Engine::AudioClipLibrary clips;
    Engine::RecordingAudioOutput output;
    Engine::AudioMixer mixer;
    TestSupport::FrameDriver driver;  // last: the scene's sources stop into the mixer when it goes
    AudioManager* audio = nullptr;

    // Builds one sound on an object of its own: a source that plays into the shared mixer, and a
    // model that ties the source to a key. The scene owns both, so the reference is good until the
    // fixture goes.
    SoundModel& Sound(const char* clip, SoundEnum key) {
        auto& go = driver.scene->CreateObject(clip);
        auto& source = go.AddComponent<Engine::AudioSource>();
        source.mixer = &mixer;
        source.clip = clips.Get(clip);
        auto& model = go.AddComponent<SoundModel>();
        model._audioSource = &source;
        model._soundEnum = key;
        return model;
    }
    void SetUp() override {
        // The mixer needs its output before anything plays, otherwise the recorder would have
        // nothing to compare.
        mixer.SetOutput(&output);
        audio = &driver.scene->CreateObject("Audio").AddComponent<AudioManager>();
        auto& music = driver.scene->CreateObject("Music").AddComponent<Engine::AudioSource>();
        music.mixer = &mixer;
        audio->_backMusicAudioSource = &music;
    }
};

TEST_F(AudioFixture, TheFirstEntryOfAKeyPlaysAndAMissingKeyPlaysNothing) {
    // Two entries share a key on purpose. The first in list order wins, and Win_Screen has no
    // entry, so the second request adds nothing to the recorded clips.
    audio->_soundModels = {&Sound("coins_a", SoundEnum::Coins), &Sound("coins_b", SoundEnum::Coins)};
    driver.scene->Boot();
    audio->PlaySound(SoundEnum::Coins);
    audio->PlaySound(SoundEnum::Win_Screen);
    EXPECT_EQ(output.PlayedClips(), std::vector<std::string>{"coins_a"});
}

// An empty list must be checked before a random index is drawn from it. The named track takes the
// same quiet way out when its key is absent.
TEST_F(AudioFixture, EmptyVariantAndMusicListsPlayNothing) {
    driver.scene->Boot();
    audio->PlayRandomBubbleBlowSound();
    audio->PlayRandomWrongInputSound();
    audio->PlayRandomHitSound();
    audio->PlayRandomWallCrashSound();
    audio->PlayRandomBackMusic();
    audio->PlayBackMusic(Assets::Scripts::Enum::BackSoundEnum::BackMusic_2);
    EXPECT_TRUE(output.PlayedClips().empty());
}

TEST_F(AudioFixture, TheClickPlaysAtARandomPitchInItsRange) {
    audio->_buttonClickModel = &Sound("click", SoundEnum::Button_Click);
    driver.scene->Boot();
    // The pitch is random, so the range is tested over twenty draws instead of one. Both ends, 1.5
    // and 3.0, are allowed.
    for (int i = 0; i < 20; ++i) {
        audio->PlayButtonClickSound();
        const float pitch = audio->_buttonClickModel->_audioSource->pitch();
        EXPECT_GE(pitch, 1.5f);
        EXPECT_LE(pitch, 3.0f);
    }
    // Each click reaches the output, even though no frames are stepped between them.
    EXPECT_EQ(output.PlayedClips().size(), 20u);
}

TEST_F(AudioFixture, NamedTrackPlaysTheLastEntryOfThatKey) {
    // Neither model sets its key, so both keep the default, BackMusic_1. The later one wins here,
    // the reverse of the rule for sounds, so reordering the music list changes which track plays.
    BackMusicModel a, b;
    a._backMusicClip = clips.Get("music_a");
    b._backMusicClip = clips.Get("music_b");
    audio->_backMusicModels = {a, b};  // both BackMusic_1
    driver.scene->Boot();
    audio->PlayBackMusic(Assets::Scripts::Enum::BackSoundEnum::BackMusic_1);
    EXPECT_EQ(output.PlayedClips(), std::vector<std::string>{"music_b"});
    audio->StopBackMusic();
    EXPECT_FALSE(audio->_backMusicAudioSource->isPlaying());
}

}  // namespace
