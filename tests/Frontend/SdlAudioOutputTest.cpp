// The sound device output, on SDL's silent "dummy" device: voices take channels at their volume times their
// group's gain, gain changes reach voices already playing, Stop halts them.
#include <gtest/gtest.h>

#include <SDL2/SDL_mixer.h>

#include <cstdlib>

#include "Engine/Audio/AudioClip.h"
#include "Frontend/SdlAudioOutput.h"

namespace {

TEST(SdlAudioOutput, VoicesFollowTheirGroupGainAndStop) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    auto out = Frontend::SdlAudioOutput::Open(error);
    if (!out) GTEST_SKIP() << "no dummy sound device: " << error;
    Engine::ToneRecipe tone;
    tone.seconds = 2;
    const auto clip = Engine::GenerateClip("tone", tone);
    out->SetGroupGain("Sfx", -80);  // silenced by the settings
    out->SetGroupGain("Music", 0);
    out->Start({1, "Music", clip.get(), "Music", 0.5f, 1, true, false});
    out->Start({2, "Click", clip.get(), "Sfx", 1, 1.3f, false, true});
    int music = -1, click = -1;
    for (int c = 0; c < MIX_CHANNELS * 4; ++c) {
        if (!Mix_Playing(c)) continue;
        if (Mix_Volume(c, -1) > 0) music = c;
        else click = c;
    }
    ASSERT_GE(music, 0);
    ASSERT_GE(click, 0);
    EXPECT_EQ(Mix_Volume(music, -1), MIX_MAX_VOLUME / 2);
    out->SetGroupGain("Music", -6.0206f);  // half the amplitude
    EXPECT_NEAR(Mix_Volume(music, -1), MIX_MAX_VOLUME / 4, 1);
    out->SetGroupGain("Sfx", 0);
    EXPECT_EQ(Mix_Volume(click, -1), MIX_MAX_VOLUME);
    out->Stop(1);
    EXPECT_FALSE(Mix_Playing(music));
    out->Stop(99);  // an unknown voice is nothing to stop
}

}  // namespace
