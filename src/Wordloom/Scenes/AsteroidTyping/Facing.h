#pragma once
// Turning a flat object so that its up axis points along a direction in the XY plane, the way the 2D
// physics world turns its bodies (about Z, the camera looking along +Z).

#include <cmath>

#include "Engine/Math.h"

namespace Wordloom::AsteroidTyping {

// The turn about Z whose up axis is `direction` (x, y); identity for a direction too short to tell.
[[nodiscard]] inline Engine::Quaternion UpTowards(Engine::Vector2 direction) {
    if (direction.Length() < 1e-5f) return Engine::Quaternion::Identity();
    const float degrees = std::atan2(-direction.x, direction.y) * 180.0f / 3.14159265358979f;
    return Engine::Quaternion::AngleAxis(degrees, {0, 0, 1});
}

}  // namespace Wordloom::AsteroidTyping
