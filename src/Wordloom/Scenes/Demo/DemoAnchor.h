#pragma once
// The demo's floating anchors and the parent that turns them around the world origin.

#include <vector>

#include "Engine/Component.h"
#include "Engine/UI/Color.h"

namespace Wordloom::Demo {

// One anchor: when it starts, its mesh renderer takes the next colour of `_colors`, so consecutive anchors cycle
// through them.
class DemoAnchor final : public Engine::Component {
public:
    // Authored
    std::vector<Engine::Color> _colors;

    // Every anchor that started since the program began, across scene reloads (a test sets it back to 0).
    static inline int _spawnCount = 0;

    void Start() override;
};

// Turns its object (and so the anchors below it) around the world origin, about the world up axis.
class DemoAnchorParent final : public Engine::Component {
public:
    // Authored
    float _angleRotatedPerSecond = 10;  // degrees per second of game time

    [[nodiscard]] float AngleRotatedPerSecond() const { return _angleRotatedPerSecond; }
    void AngleRotatedPerSecond(float degrees) { _angleRotatedPerSecond = degrees; }

    void Update() override;
};

}  // namespace Wordloom::Demo
