#pragma once
// Haptic feedback: plays a vibration pattern by type.
//
// Play may fail: it returns false when the device has no vibrator or refused the pattern, and an
// implementation may also throw HapticsError when the haptics library itself breaks. Callers that must
// never be interrupted by feedback (the game's vibration gate) catch it.

#include <stdexcept>
#include <vector>

namespace Engine {

enum class HapticType { Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact, RigidImpact, SoftImpact };

class HapticsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class IHaptics {
public:
    virtual ~IHaptics() = default;
    // Plays the pattern; false when nothing vibrated. May throw HapticsError.
    virtual bool Play(HapticType type) = 0;
};

// A desktop has no vibrator: every pattern reports false.
class DesktopHaptics final : public IHaptics {
public:
    bool Play(HapticType) override { return false; }
};

// For tests: records every pattern asked for, and fails on request.
class FakeHaptics final : public IHaptics {
public:
    enum class Mode { Succeed, ReturnFalse, Throw };
    Mode mode = Mode::Succeed;

    bool Play(HapticType type) override {
        requested_.push_back(type);
        if (mode == Mode::Throw) throw HapticsError("haptics unavailable");
        if (mode == Mode::ReturnFalse) return false;
        played_.push_back(type);
        return true;
    }
    // Every call, failed ones included.
    [[nodiscard]] const std::vector<HapticType>& Requested() const { return requested_; }
    // Patterns that actually vibrated.
    [[nodiscard]] const std::vector<HapticType>& Played() const { return played_; }
    void Clear() {
        requested_.clear();
        played_.clear();
    }

private:
    std::vector<HapticType> requested_;
    std::vector<HapticType> played_;
};

}  // namespace Engine
