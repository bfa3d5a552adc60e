#pragma once
// One step of a critically damped spring from `current` towards `target`. `velocity` is the spring's state,
// carried from step to step; `smoothTime` is roughly the time to reach the target. A step of zero time
// changes nothing (a paused game keeps its value).

#include <limits>

#include "Engine/Math.h"

namespace Wordloom {

[[nodiscard]] float SmoothDamp(float current, float target, float& velocity, float smoothTime,
                               float maxSpeed, float deltaTime);
[[nodiscard]] inline float SmoothDamp(float current, float target, float& velocity, float smoothTime,
                                      float deltaTime) {
    return SmoothDamp(current, target, velocity, smoothTime, std::numeric_limits<float>::infinity(), deltaTime);
}

// The same spring for a point in the plane; `maxSpeed` limits the length of the change, not each axis.
[[nodiscard]] Engine::Vector2 SmoothDamp(Engine::Vector2 current, Engine::Vector2 target, Engine::Vector2& velocity,
                                         float smoothTime, float maxSpeed, float deltaTime);

}  // namespace Wordloom
