#pragma once
// Ground navigation for walking characters: a flat walkable area and agents that steer across it in a
// straight line.
//
//   NavigationArea   the ground agents may stand on: axis-aligned rectangles on the XZ plane at one height.
//                    A scene has at most one; NavigationArea::Of finds it (no global).
//   NavigationAgent  walks its object towards a destination at `speed`, turning to face where it goes, and
//                    stops `stoppingDistance` short of it. The path is the straight segment, so it is known at
//                    once (pathPending() is always false). A step that would leave the area slides along
//                    the edge it meets (its length along one axis, the one the step leans on most first)
//                    and otherwise stops there; a destination off
//                    the area is replaced by the nearest point on it. Without an area the whole plane is
//                    walkable. Distances are measured on the ground (XZ); the agent keeps the area's height.
//
// The agent moves in its per-frame step (scaled time): an agent added before the component that steers it
// moves first, so that component reads this frame's velocity.

#include <vector>

#include "Engine/Component.h"
#include "Engine/Math.h"

namespace Engine {

class NavigationArea final : public Component {
public:
    struct Rect {
        Vector2 min;  // (x, z) world units
        Vector2 max;
    };

    // Authored
    std::vector<Rect> rects;
    float height = 0;  // world y of the walkable ground

    [[nodiscard]] bool Contains(Vector2 groundPoint) const;
    // The nearest walkable point to `groundPoint` (itself when walkable); the point itself with no rects.
    [[nodiscard]] Vector2 Nearest(Vector2 groundPoint) const;

    // The scene's area (the first live one), or nullptr.
    [[nodiscard]] static NavigationArea* Of(const Scene& scene);
};

class NavigationAgent final : public Component {
public:
    // Authored
    float speed = 3.5f;             // world units per second
    float stoppingDistance = 0;     // world units short of the destination where it stops
    float radius = 0.5f;            // world units (for callers; the straight-line steering ignores it)
    float height = 2;               // world units, from the object's position up
    bool updateRotation = true;     // face the direction of travel

    // Sets where to go; the agent starts (or goes on) walking there.
    void SetDestination(Vector3 destination);
    [[nodiscard]] Vector3 destination() const { return destination_; }
    // Forgets the destination and stands still.
    void ResetPath();

    [[nodiscard]] bool hasPath() const { return hasPath_; }
    [[nodiscard]] bool pathPending() const { return false; }
    // Ground distance left to the destination; 0 without a path.
    [[nodiscard]] float remainingDistance() const;
    // World units per second of the last step; zero while standing.
    [[nodiscard]] Vector3 velocity() const { return velocity_; }

    // One step of `dt` seconds.
    void Step(float dt);

    void Update() override;

private:
    Vector3 destination_;
    Vector3 velocity_;
    bool hasPath_ = false;
};

}  // namespace Engine
