// Particle systems: play and stop state, cycles, and the live particle count that follows the emission.

#include <gtest/gtest.h>

#include "Engine/GameObject.h"
#include "Engine/Rendering/ParticleSystem.h"
#include "Engine/Scene.h"
#include "FrameDriver.h"

namespace {

using Engine::ParticleStopBehavior;
using Engine::ParticleSystem;

// Plays and stops one particle system while the driver steps the scene, and compares its clock and
// live count with values worked out by hand. The fixture emits 10 particles a second that live 1
// s, in cycles of 2 s, so a steady stream holds 10 x 1 = 10 particles. Tests change settings, call
// Play or Stop, let time pass through Seconds and read the state. The count also follows a changed
// setting or a fresh Play at once, with no frame in between.
class ParticleTest : public ::testing::Test {
protected:
    void SetUp() override {
        ps.emission.rateOverTime = 10;
        ps.main.startLifetime = 1;
        ps.main.duration = 2;
        scene.Boot();
    }
    // Steps whole frames of 0.1 s, so the counts come out as round numbers.
    void Seconds(double s) { driver.StepSeconds(s, 0.1f); }

    TestSupport::FrameDriver driver;
    Engine::Scene& scene = *driver.scene;
    // Created while the members are initialised, after driver and scene, so it already exists when
    // SetUp configures it and boots the scene.
    ParticleSystem& ps = scene.CreateObject("Sparks").AddComponent<ParticleSystem>();
};

TEST_F(ParticleTest, NeverPlayedIsStoppedAndEmpty) {
    // The scene is booted and frames pass, but playOnAwake was left at its default, so nothing
    // starts.
    Seconds(1);
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_TRUE(ps.isStopped());
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_EQ(ps.time(), 0);
}

TEST_F(ParticleTest, PlayRunsTheClockAndEmitsAtTheRateUpToTheLifetime) {
    ps.Play();
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_TRUE(ps.isEmitting());
    Seconds(0.5);
    EXPECT_NEAR(ps.time(), 0.5f, 1e-4f);
    // 0.5 s x 10 per second.
    EXPECT_EQ(ps.particleCount(), 5);
    Seconds(1.0);
    // At 1.5 s 15 have been born, and the 5 from the first half second have outlived their 1 s.
    EXPECT_EQ(ps.particleCount(), 10) << "as many die as are born once the first ones reach their lifetime";
    ps.emission.maxParticles = 4;
    // The cap holds at the next read, without waiting for a frame.
    EXPECT_EQ(ps.particleCount(), 4);
}

TEST_F(ParticleTest, PlayWhilePlayingDoesNotRestart) {
    ps.Play();
    Seconds(0.5);
    ps.Play();
    // A restart would have put this back to 0.
    EXPECT_NEAR(ps.elapsed(), 0.5f, 1e-4f);
}

TEST_F(ParticleTest, StopLetsLiveParticlesFadeAndStopWithClearRemovesThem) {
    ps.Play();
    Seconds(1);
    ps.Stop();
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_EQ(ps.particleCount(), 10);
    // Between Stop and the last particle's death the system is neither playing nor stopped.
    EXPECT_FALSE(ps.isStopped()) << "particles still live";
    Seconds(0.5);
    // 1.5 s after Play, the particles born in the first half second are gone; those born up to the
    // Stop at 1 s remain.
    EXPECT_EQ(ps.particleCount(), 5);
    Seconds(0.5);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_TRUE(ps.isStopped());

    ps.Play();
    Seconds(1);
    ps.Stop(ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_TRUE(ps.isStopped());
}

TEST_F(ParticleTest, PlayThenStopInOneFrameLeavesItStopped) {
    ps.Play();
    ps.Stop();
    EXPECT_FALSE(ps.isPlaying());
    Seconds(0.5);
    EXPECT_TRUE(ps.isStopped());
    // No time passed between Play and Stop, so nothing was born.
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(ParticleTest, ANonLoopingCycleStopsEmittingAtItsDurationAndEndsWhenItsParticlesAreGone) {
    ps.main.looping = false;
    ps.Play();
    Seconds(2.5);
    // Unlike after Stop, a cycle that runs out still counts as playing while its particles live.
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_FALSE(ps.isEmitting());
    // Emission ended at 2 s. At 2.5 s the survivors are those born after 1.5 s: 0.5 x 10 = 5.
    EXPECT_EQ(ps.particleCount(), 5);
    // The time stays at the duration, although 2.5 s have gone by.
    EXPECT_FLOAT_EQ(ps.time(), 2);
    // The last particles die at 3.0 s; going on to 3.1 s keeps the check clear of rounding at that
    // edge.
    Seconds(0.6);
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_TRUE(ps.isStopped());
}

TEST_F(ParticleTest, ALoopingCycleWrapsItsTimeAndBurstsAtEachStart) {
    ps.emission.rateOverTime = 0;
    ps.emission.burstCount = 3;
    // Longer than the 2 s cycle, so that two bursts overlap.
    ps.main.startLifetime = 2.5f;
    ps.Play();
    // The first burst counts from Play itself, before any frame.
    EXPECT_EQ(ps.particleCount(), 3);
    Seconds(2.2);
    EXPECT_NEAR(ps.time(), 0.2f, 1e-3f);
    // At 2.2 s the bursts from 0 s and 2 s are both alive, 3 + 3, and the time has wrapped to 2.2
    // - 2 = 0.2.
    EXPECT_EQ(ps.particleCount(), 6) << "the first burst lives on into the second cycle";
    Seconds(0.5);
    // At 2.7 s the first burst is past its 2.5 s; the second is 0.7 s old.
    EXPECT_EQ(ps.particleCount(), 3);
}

TEST_F(ParticleTest, TimeScaleZeroAndAnInactiveObjectHoldTheClock) {
    ps.Play();
    Seconds(0.5);
    scene.time().SetTimeScale(0);
    Seconds(1);
    EXPECT_NEAR(ps.elapsed(), 0.5f, 1e-4f);
    // Running speed is restored first, so the next hold can come from the inactive object alone.
    scene.time().SetTimeScale(1);
    ps.gameObject().SetActive(false);
    Seconds(1);
    EXPECT_NEAR(ps.elapsed(), 0.5f, 1e-4f);
}

TEST_F(ParticleTest, PlayOnAwakeStartsWhenTheSystemFirstBecomesLive) {
    auto& go = scene.CreateObject("Smoke");
    // Deactivated before the component is added: the scene is already booted, and the system must
    // not become live before playOnAwake is set.
    go.SetActive(false);
    auto& smoke = go.AddComponent<ParticleSystem>();
    smoke.main.playOnAwake = true;
    EXPECT_FALSE(smoke.isPlaying());
    go.SetActive(true);
    // Activation starts it directly; no frame is stepped.
    EXPECT_TRUE(smoke.isPlaying());
    smoke.Stop();
    go.SetActive(false);
    go.SetActive(true);
    EXPECT_FALSE(smoke.isPlaying()) << "only the first time";
}

}  // namespace
