/*
 * Steers agents in a straight line over a ground made of rectangles, working in XZ and bringing
 * the height back in at the end. SetDestination stores a goal pulled onto the area, and Update
 * then runs one Step towards it with the frame's time. The area is looked up again on each use,
 * not cached. Arriving does not clear the path: hasPath() stays true until ResetPath.
 */
#include "Engine/Navigation/NavigationAgent.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Engine/GameObject.h"
#include "Engine/Scene.h"

namespace Engine {

namespace {

// World z goes into y, so .y of a ground point means z.
Vector2 Ground(Vector3 p) { return {p.x, p.z}; }

}  // namespace

// --- Area --------------------------------------------------------------------------------------------------

bool NavigationArea::Contains(Vector2 p) const {
    for (const Rect& r : rects)
        if (p.x >= r.min.x && p.x <= r.max.x && p.y >= r.min.y && p.y <= r.max.y) return true;
    return false;
}

Vector2 NavigationArea::Nearest(Vector2 p) const {
    if (rects.empty() || Contains(p)) return p;
    Vector2 best = p;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (const Rect& r : rects) {
        // Clamping gives the nearest point of one rectangle: for (0, 0) to (10, 10), the point
        // (12, 5) becomes (10, 5). On a tie the earlier rectangle wins.
        const Vector2 q{std::clamp(p.x, r.min.x, r.max.x), std::clamp(p.y, r.min.y, r.max.y)};
        const float d = (q - p).Length();
        if (d < bestDistance) {
            bestDistance = d;
            best = q;
        }
    }
    return best;
}

NavigationArea* NavigationArea::Of(const Scene& scene) {
    NavigationArea* found = nullptr;
    scene.ForEach<NavigationArea>([&](NavigationArea& area) {
        if (!found && area.IsLive()) found = &area;
    });
    return found;
}

// --- Agent -------------------------------------------------------------------------------------------------

void NavigationAgent::SetDestination(Vector3 destination) {
    if (const NavigationArea* area = NavigationArea::Of(scene())) {
        const Vector2 g = area->Nearest(Ground(destination));
        destination = {g.x, destination.y, g.y};
    }
    destination_ = destination;
    hasPath_ = true;
}

void NavigationAgent::ResetPath() {
    // The stored point stays, and destination() still returns it.
    hasPath_ = false;
    velocity_ = {};
}

float NavigationAgent::remainingDistance() const {
    // Measured to the destination itself, so an agent that has stopped short reads about
    // stoppingDistance, not 0.
    return hasPath_ ? (Ground(destination_) - Ground(transform().position())).Length() : 0.0f;
}

void NavigationAgent::Update() { Step(scene().time().DeltaTime()); }

void NavigationAgent::Step(float dt) {
    // Cleared first so that the early returns below report a standing agent.
    velocity_ = {};
    if (!hasPath_ || !(dt > 0)) return;
    const Vector3 from = transform().position();
    const Vector2 toGoal = Ground(destination_) - Ground(from);
    const float left = toGoal.Length() - stoppingDistance;
    if (left <= 0) return;
    const Vector2 direction = toGoal / toGoal.Length();
    // The cap prevents overshoot: at speed 3.5 and dt 0.1 the step is 0.35, but 0.2 when only 0.2
    // is left.
    const Vector2 step = direction * std::min(speed * dt, left);

    const NavigationArea* area = NavigationArea::Of(scene());
    Vector2 next = Ground(from) + step;
    if (area && !area->rects.empty() && !area->Contains(next)) {
        // Slide along the edge met: the whole step's length along one axis, the axis the step leans on most
        // first, so that the agent rounds a corner at its speed instead of creeping up to it.
        const float length = step.Length();
        const Vector2 alongX = Ground(from) + Vector2{step.x > 0 ? length : -length, 0};
        const Vector2 alongZ = Ground(from) + Vector2{0, step.y > 0 ? length : -length};
        const bool xFirst = std::abs(step.x) >= std::abs(step.y);
        const Vector2 first = xFirst ? alongX : alongZ;
        const Vector2 second = xFirst ? alongZ : alongX;
        // An axis without movement is not tried, since its sign test above would pick the negative
        // direction.
        const bool firstMoves = xFirst ? step.x != 0 : step.y != 0;
        const bool secondMoves = xFirst ? step.y != 0 : step.x != 0;
        if (firstMoves && area->Contains(first))
            next = first;
        else if (secondMoves && area->Contains(second))
            next = second;
        else
            return;
    }
    const float y = area ? area->height : from.y;
    const Vector3 to{next.x, y, next.y};
    transform().SetPosition(to);
    // Taken from the actual displacement, so it includes a change of height onto the area.
    velocity_ = (to - from) / dt;
    if (updateRotation) {
        // Points at the goal, also while sliding; y = 0 keeps the object upright.
        const Vector3 facing{direction.x, 0, direction.y};
        transform().SetRotation(Quaternion::LookRotation(facing));
    }
}

}  // namespace Engine
