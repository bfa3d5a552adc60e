#pragma once
// The calendar clock: Unix time, for what is compared across runs of the game (reward stamps, reminders).
// Scene time (Time.h) starts again with every run; this does not. Injected, so that tests choose the date.
//
// The system clock may jump (the player sets the date); callers that compare stamps must expect a stamp in
// the future.

#include <chrono>
#include <cstdint>

namespace Engine {

class IWallClock {
public:
    virtual ~IWallClock() = default;
    // Milliseconds since 1970-01-01 00:00 UTC.
    [[nodiscard]] virtual std::int64_t UnixMilliseconds() const = 0;
    // Whole seconds since 1970-01-01 00:00 UTC (rounded down).
    [[nodiscard]] std::int64_t UnixSeconds() const {
        const std::int64_t ms = UnixMilliseconds();
        return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
    }
};

class SystemWallClock final : public IWallClock {
public:
    [[nodiscard]] std::int64_t UnixMilliseconds() const override {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    }
};

// Moves only when told to. For tests and the headless mode.
class FakeWallClock final : public IWallClock {
public:
    explicit FakeWallClock(std::int64_t unixMilliseconds = 1'767'225'600'000) : now_(unixMilliseconds) {}  // 2026-01-01
    [[nodiscard]] std::int64_t UnixMilliseconds() const override { return now_; }
    void Set(std::int64_t unixMilliseconds) { now_ = unixMilliseconds; }
    void AdvanceSeconds(double seconds) { now_ += static_cast<std::int64_t>(seconds * 1000.0); }

private:
    std::int64_t now_;
};

}  // namespace Engine
