#pragma once
// A pointer press, release or drag delivered to UI widgets and to Component::OnPointerDown/OnPointerUp.

#include "Engine/Math.h"

namespace Engine {

struct PointerEvent {
    Vector2 position;        // screen pixels, origin bottom left
    Vector2 delta;           // movement since the previous event of this drag, screen pixels
    int button = 0;          // 0: primary
};

}  // namespace Engine
