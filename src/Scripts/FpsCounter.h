#pragma once
// Developer overlay, measuring half: the average, highest and lowest frame rate over the last frames.
// Allocates only when the measured range changes.

#include <vector>

#include "Engine/Component.h"

class FpsCounter : public Engine::Component {
public:
    // Authored
    int _frameRange = 60;  // frames measured; 0 or less behaves as 1

    [[nodiscard]] int AverageFPS() const { return _averageFPS; }
    [[nodiscard]] int HighestPFS() const { return _highestPFS; }
    [[nodiscard]] int LowersFPS() const { return _lowersFPS; }

    void Update() override;
    // One frame of `unscaledDelta` seconds; Update passes the scene's unscaled frame time.
    void Record(float unscaledDelta);

private:
    std::vector<int> _fpsBuffer;
    int _fpsBufferIndex = 0;
    int _averageFPS = 0;
    int _highestPFS = 0;
    int _lowersFPS = 0;
};
