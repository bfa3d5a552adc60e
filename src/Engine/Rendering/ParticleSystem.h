#pragma once
// A particle effect as the game sees it: played and stopped by events, read back by tests and drawn by the
// window. No particle is simulated one by one: the system keeps its clock, and the number of live particles
// follows from the emission settings (rate, lifetime, maximum), which is all the window needs to draw a
// plausible burst and all the game reads.
//
// States: Stopped -> Play -> Playing; Stop() -> Stopped at once, though particles already emitted keep
// living out their lifetime unless the stop clears them. A system that does not loop stops emitting by
// itself when its duration is over. Time is the scene's scaled time, advanced in the per-frame step, so a
// system on an inactive object or under time scale 0 stands still.

#include <vector>

#include "Engine/Component.h"
#include "Engine/UI/Color.h"

namespace Engine {

struct ParticleEmission {
    bool enabled = true;
    float rateOverTime = 10;    // particles per second while playing
    int burstCount = 0;         // particles emitted at once when a cycle starts
    int maxParticles = 1000;    // live particles at most
};

struct ParticleMain {
    float duration = 5;         // seconds of one cycle
    bool looping = true;        // start a new cycle when one ends
    bool playOnAwake = false;   // start playing when the component becomes live for the first time
    float startLifetime = 1;    // seconds each particle lives
    float startSpeed = 5;       // world units per second
    float startSize = 1;        // world units
    Color startColor = Color::White();
};

enum class ParticleStopBehavior {
    StopEmitting,           // particles already emitted live on
    StopEmittingAndClear,   // they vanish at once
};

class ParticleSystem final : public Component {
public:
    // Authored
    ParticleMain main;
    ParticleEmission emission;

    // Starts a new cycle at time 0 unless it is playing already (then nothing changes). Particles left over
    // from an earlier stop are dropped.
    void Play();
    void Stop(ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    // Removes every live particle; playing goes on.
    void Clear();

    [[nodiscard]] bool isPlaying() const { return playing_; }
    [[nodiscard]] bool isEmitting() const;   // playing and still within a cycle that emits
    [[nodiscard]] bool isStopped() const { return !playing_ && particleCount() == 0; }
    // Seconds into the current cycle (0 when never played).
    [[nodiscard]] float time() const;
    // Seconds played since the last Play.
    [[nodiscard]] float elapsed() const { return elapsed_; }
    [[nodiscard]] int particleCount() const;

    // The live particles as the window draws them: each with a number that stays the same over its life (to
    // give it its own direction) and its age in seconds. At most `limit` of them, the youngest first.
    struct LiveParticle {
        long long serial = 0;
        float age = 0;
    };
    [[nodiscard]] std::vector<LiveParticle> LiveParticles(int limit) const;

    void OnEnable() override;
    void Update() override;

private:
    void Advance(float seconds);
    [[nodiscard]] bool CycleOver() const { return !main.looping && elapsed_ >= main.duration; }

    float elapsed_ = 0;          // since the last Play
    float emitUntil_ = 0;        // elapsed time at which emission ended (valid when !emittingOpen_)
    float clearedAt_ = -1;       // particles emitted at or before this elapsed time are gone
    bool emittingOpen_ = false;  // emission has not been stopped since the last Play
    bool playing_ = false;
    bool everPlayed_ = false;
    bool enabledOnce_ = false;
};

}  // namespace Engine
