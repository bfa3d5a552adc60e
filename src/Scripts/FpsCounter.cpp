#include "Scripts/FpsCounter.h"

#include <limits>

#include "Engine/Scene.h"

void FpsCounter::Update() { Record(scene().time().UnscaledDeltaTime()); }

void FpsCounter::Record(float unscaledDelta) {
    // A range of 0 or less (set in the editor, possibly while running) is raised to 1 before anything divides
    // by it, also when the ring already has one slot.
    if (_frameRange <= 0 || _fpsBuffer.size() != static_cast<std::size_t>(_frameRange)) {
        if (_frameRange <= 0) _frameRange = 1;
        _fpsBuffer.assign(static_cast<std::size_t>(_frameRange), 0);
        _fpsBufferIndex = 0;
    }

    // A zero (or nonsensical) frame time has no finite rate; it counts as 0 rather than overflowing the int.
    const double rate = unscaledDelta > 0 ? 1.0 / static_cast<double>(unscaledDelta) : 0.0;
    const int fps = rate < static_cast<double>(std::numeric_limits<int>::max()) ? static_cast<int>(rate)
                                                                                : std::numeric_limits<int>::max();
    _fpsBuffer[static_cast<std::size_t>(_fpsBufferIndex)] = fps;
    if (++_fpsBufferIndex >= _frameRange) _fpsBufferIndex = 0;

    long long sum = 0;
    int highest = 0;
    int lowest = std::numeric_limits<int>::max();
    for (int value : _fpsBuffer) {
        sum += value;
        if (value > highest) highest = value;
        if (value < lowest) lowest = value;
    }
    _highestPFS = highest;
    _lowersFPS = lowest;
    _averageFPS = static_cast<int>(sum / _frameRange);
}
