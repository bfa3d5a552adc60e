#pragma once
// A half-line in world space: points origin + direction * t for t >= 0. The direction is unit length.

#include "Engine/Math.h"

namespace Engine {

struct Ray {
    Vector3 origin;
    Vector3 direction = Vector3::Forward();

    constexpr Ray() = default;
    Ray(Vector3 origin_, Vector3 direction_) : origin(origin_), direction(direction_.Normalized()) {}

    [[nodiscard]] constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace Engine
