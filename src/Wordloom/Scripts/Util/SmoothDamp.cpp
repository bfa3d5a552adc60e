/*
 * Moves a value one time step towards a goal with a damped spring, once for scalars and once for
 * plane vectors. Both limit the distance handled in the step, integrate position and velocity with
 * the same decay factor, and land exactly on the goal if the step would pass it. The caller must
 * keep the velocity between steps.
 */
#include "Wordloom/Scripts/Util/SmoothDamp.h"

#include <algorithm>
#include <cmath>

namespace Wordloom {

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime) {
    // The negated test also catches negative and NaN times; velocity stays untouched as well.
    if (!(deltaTime > 0)) return current;
    // The floor keeps the division for omega finite when the smoothing time is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    // A cheap, accurate approximation of exp(-omega * dt).
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float goal = target;
    const float maxChange = maxSpeed * smoothTime;
    const float change = std::clamp(current - target, -maxChange, maxChange);
    // Aims at a nearer point when the distance was clamped, while goal keeps the real target. From
    // 0 to 100 with maxSpeed 10 and smoothTime 1, change is -10 and the working target is 10.
    target = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never overshoot the goal.
    if ((goal - current > 0.0f) == (output > goal)) {
        output = goal;
        // Output was just set to the goal, so this brings the spring to rest.
        velocity = (output - goal) / deltaTime;
    }
    return output;
}

Engine::Vector2 SmoothDamp(Engine::Vector2 current, Engine::Vector2 target, Engine::Vector2& velocity,
                           float smoothTime, float maxSpeed, float deltaTime) {
    if (!(deltaTime > 0)) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const Engine::Vector2 goal = target;
    Engine::Vector2 change = current - target;
    const float maxChange = maxSpeed * smoothTime;
    const float length = change.Length();
    // Scaling the whole vector keeps its direction: a change of (30, 40) with a limit of 10
    // becomes (6, 8). The second test prevents division by a zero length.
    if (length > maxChange && length > 0) change = change * (maxChange / length);
    target = current - change;
    const Engine::Vector2 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * decay;
    Engine::Vector2 output = target + (change + temp) * decay;
    // Never overshoot the goal.
    const Engine::Vector2 toGoal = goal - current;
    const Engine::Vector2 past = output - goal;
    // A positive dot product means the output lies beyond the goal in the direction of travel:
    // from (0, 0) to (3, 0), an output of (4, 0) gives 3 * 1 = 3 and is snapped back.
    if (toGoal.x * past.x + toGoal.y * past.y > 0) {
        output = goal;
        velocity = (output - goal) / deltaTime;
    }
    return output;
}

}  // namespace Wordloom
