#pragma once
// Typing rate: keystrokes per minute over a sliding window of game time, smoothed, and words per minute
// as a fifth of it. Keystrokes are the manager's accepted characters (and rejected ones when asked).
// KPM and WPM advance the smoothing by one frame on each read, so read one of them once per frame.

#include <vector>

#include "Engine/Component.h"

namespace Wordloom {

class InputSequenceWPM : public Engine::Component {
public:
    // Authored
    float _wpmTimeWindow = 5;  // seconds of game time
    float _smoothTime = 2;     // seconds
    bool _includeRejectedInput = false;

    float KPM();
    float WPM();
    // Stamps currently inside the window.
    [[nodiscard]] int KeystrokesInWindow() const { return static_cast<int>(count_); }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void HandleInputAccepted();
    void HandleInputRejected();
    void Enqueue(float stamp);
    [[nodiscard]] float Now() const;

    float _kpmVelocity = 0;
    float _smoothKPM = 0;
    // _wpmTimeQueue: game-time stamps, oldest first, as a ring that only grows (no allocation per key).
    std::vector<float> _wpmTimeQueue;
    std::size_t head_ = 0;
    std::size_t count_ = 0;
};

}  // namespace Wordloom
