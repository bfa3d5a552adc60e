#include "Wordloom/Scripts/Util/SmoothDamp.h"

#include <algorithm>

namespace Wordloom {

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime) {
    if (!(deltaTime > 0)) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    // A cheap, accurate approximation of exp(-omega * dt).
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float goal = target;
    const float maxChange = maxSpeed * smoothTime;
    const float change = std::clamp(current - target, -maxChange, maxChange);
    target = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never overshoot the goal.
    if ((goal - current > 0.0f) == (output > goal)) {
        output = goal;
        velocity = (output - goal) / deltaTime;
    }
    return output;
}

}  // namespace Wordloom
