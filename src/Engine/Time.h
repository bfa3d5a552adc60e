#pragma once
// Clocks of one scene. The frame driver (the window loop, the headless loop or a test) hands every frame its
// unscaled delta; real time comes from an IClock so that tests can fake it.

#include <chrono>

namespace Engine {

class IClock {
public:
    virtual ~IClock() = default;
    // Seconds of real time since an arbitrary fixed point; never goes back.
    [[nodiscard]] virtual double Now() const = 0;
};

class SteadyClock final : public IClock {
public:
    [[nodiscard]] double Now() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
};

// A clock that moves only when told to. For tests and the headless mode.
class FakeClock final : public IClock {
public:
    [[nodiscard]] double Now() const override { return now_; }
    void Advance(double seconds) { now_ += seconds; }
    void Set(double seconds) { now_ = seconds; }

private:
    double now_ = 0;
};

class Time {
public:
    // Frames stepped so far; 0 before the first frame, 1 during the first.
    [[nodiscard]] int FrameCount() const { return frameCount_; }
    // Scaled seconds of this frame (inside a fixed step: the fixed step).
    [[nodiscard]] float DeltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    [[nodiscard]] float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
    // Scaled seconds since the first frame began.
    [[nodiscard]] double TimeSinceStart() const { return time_; }
    [[nodiscard]] double UnscaledTime() const { return unscaledTime_; }
    // Real seconds since the scene was created, read from the clock.
    [[nodiscard]] double RealtimeSinceStartup() const;
    [[nodiscard]] float TimeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    [[nodiscard]] float FixedDeltaTime() const { return fixedDeltaTime_; }
    void SetFixedDeltaTime(float seconds) { fixedDeltaTime_ = seconds > 1e-4f ? seconds : 1e-4f; }
    [[nodiscard]] bool InFixedStep() const { return inFixedStep_; }
    // A frame longer than this (a breakpoint, a stall) counts as this long.
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

private:
    friend class Scene;
    const IClock* clock_ = nullptr;
    double startReal_ = 0;
    int frameCount_ = 0;
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    double time_ = 0;
    double unscaledTime_ = 0;
    float timeScale_ = 1;
    float fixedDeltaTime_ = 0.02f;
    double fixedAccumulator_ = 0;
    bool inFixedStep_ = false;
};

inline double Time::RealtimeSinceStartup() const { return clock_ ? clock_->Now() - startReal_ : 0.0; }

}  // namespace Engine
