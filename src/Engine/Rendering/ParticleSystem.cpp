/*
 * Derives the live particles from a clock instead of storing them. Update advances elapsed_, while
 * Play, Stop and Clear only move the marks that bound the window of births still alive.
 * particleCount and LiveParticles both rebuild that window from the current settings, so changing
 * a rate or lifetime also changes particles already out.
 */
#include "Engine/Rendering/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "Engine/Scene.h"

namespace Engine {
namespace {
// Counts computed from float seconds are floored with this slack, so 10/s over 0.3 s gives 3, not 2.
constexpr float kCountSlack = 1e-3f;
}  // namespace

void ParticleSystem::Play() {
    if (playing_) return;
    elapsed_ = 0;
    // Must lie below 0: the window excludes its lower bound, so a mark at 0 would drop the burst
    // born at time 0.
    clearedAt_ = -1;
    emittingOpen_ = true;
    playing_ = true;
    everPlayed_ = true;
}

void ParticleSystem::Stop(ParticleStopBehavior behavior) {
    if (playing_) {
        // Without looping, emission already ended at duration, so a later stop must not extend it.
        emitUntil_ = main.looping ? elapsed_ : std::min(elapsed_, main.duration);
        emittingOpen_ = false;
        playing_ = false;
    }
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) Clear();
}

void ParticleSystem::Clear() { clearedAt_ = elapsed_; }

bool ParticleSystem::isEmitting() const { return playing_ && emission.enabled && !CycleOver(); }

float ParticleSystem::time() const {
    if (main.duration <= 0) return 0;
    return main.looping ? std::fmod(elapsed_, main.duration) : std::min(elapsed_, main.duration);
}

int ParticleSystem::particleCount() const {
    // Without the everPlayed_ test, a system never played would report the burst of cycle 0.
    if (!everPlayed_ || !emission.enabled) return 0;
    const float now = elapsed_;
    float emitEnd = emittingOpen_ ? now : emitUntil_;
    if (!main.looping) emitEnd = std::min(emitEnd, main.duration);
    // Particles still alive were born after `since` (exclusive) and no later than emitEnd.
    const float since = std::max(clearedAt_, now - main.startLifetime);

    double count = 0;
    const float from = std::max(since, 0.0f);
    if (emitEnd > from) count += std::floor(static_cast<double>(emission.rateOverTime) * (emitEnd - from) + kCountSlack);
    if (emission.burstCount > 0) {
        // A burst at the start of each cycle: times k * duration (only k = 0 without looping).
        const float d = main.duration;
        // With duration 5, lifetime 1 and now 5.5, since is 4.5, so firstK and lastK are both 1
        // and one burst counts.
        const double firstK = since < 0 ? 0 : (d > 0 ? std::floor(since / d) + 1 : 1);
        const double lastK = main.looping && d > 0 ? std::floor(emitEnd / d) : 0;
        if (lastK >= firstK) count += (lastK - firstK + 1) * emission.burstCount;
    }
    // The cap is applied in double, before the cast, so a huge count cannot overflow int.
    return static_cast<int>(std::min<double>(count, std::max(emission.maxParticles, 0)));
}

std::vector<ParticleSystem::LiveParticle> ParticleSystem::LiveParticles(int limit) const {
    std::vector<LiveParticle> out;
    limit = std::min(limit, std::max(emission.maxParticles, 0));
    if (!everPlayed_ || !emission.enabled || limit <= 0) return out;
    const float now = elapsed_;
    float emitEnd = emittingOpen_ ? now : emitUntil_;
    if (!main.looping) emitEnd = std::min(emitEnd, main.duration);
    const float since = std::max(clearedAt_, now - main.startLifetime);
    const float from = std::max(since, 0.0f);
    const double rate = emission.rateOverTime;
    if (rate > 0 && emitEnd > from) {
        // Births at k / rate, the k-th counted from the play's start; the youngest first.
        const auto last = static_cast<long long>(std::floor(rate * emitEnd + kCountSlack));
        // At rate 10, lifetime 1 and now 2.5, births 16 to 25 are alive: ten particles, the one at
        // exactly 1.5 excluded.
        const auto first = static_cast<long long>(std::floor(rate * from + kCountSlack)) + 1;
        // Counting down makes limit cut the oldest. The slack can admit a birth slightly ahead of
        // now, hence the age clamp at 0.
        for (long long k = last; k >= first && static_cast<int>(out.size()) < limit; --k)
            out.push_back({k, std::max(0.0f, now - static_cast<float>(static_cast<double>(k) / rate))});
    }
    if (emission.burstCount > 0) {
        const float d = main.duration;
        const double firstK = since < 0 ? 0 : (d > 0 ? std::floor(since / d) + 1 : 1);
        const double lastK = main.looping && d > 0 ? std::floor(emitEnd / d) : 0;
        // Burst serials are negative, so they never meet the rate's, which start at 1. With
        // burstCount 3, cycle 0 gives -1 to -3 and cycle 1 gives -4 to -6.
        for (double c = lastK; c >= firstK; --c)
            for (int j = 0; j < emission.burstCount && static_cast<int>(out.size()) < limit; ++j)
                out.push_back({-1 - static_cast<long long>(c) * emission.burstCount - j, now - static_cast<float>(c) * d});
    }
    return out;
}

void ParticleSystem::OnEnable() {
    // Enabling the component again neither restarts the effect nor replays playOnAwake.
    if (enabledOnce_) return;
    enabledOnce_ = true;
    if (main.playOnAwake) Play();
}

void ParticleSystem::Update() { Advance(scene().time().DeltaTime()); }

void ParticleSystem::Advance(float seconds) {
    // After a stop the clock runs on until the last particle has aged out, then freezes.
    if (!playing_ && particleCount() == 0) return;
    elapsed_ += std::max(seconds, 0.0f);
    // A cycle that does not loop ends the play by itself once its last particle is gone.
    if (playing_ && CycleOver() && particleCount() == 0) {
        emitUntil_ = main.duration;
        emittingOpen_ = false;
        playing_ = false;
    }
}

}  // namespace Engine
