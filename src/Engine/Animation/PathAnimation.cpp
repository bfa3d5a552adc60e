/*
 * Walks an object along a polyline by keeping one travelled distance and turning it into a
 * position and heading in Place. Advance moves that distance and raises at most one event per
 * call, using nextEvent_ as a cursor into the sorted events. Restart sorts and rewinds, and has to
 * run before the first advance, which sorted_ ensures.
 */
#include "Engine/Animation/PathAnimation.h"

#include <algorithm>

#include "Engine/Scene.h"
#include "Engine/Transform.h"

namespace Engine {

float PathAnimation::Length() const {
    float length = 0;
    for (std::size_t i = 1; i < points.size(); ++i) length += Vector3::Distance(points[i - 1], points[i]);
    return length;
}

Vector3 PathAnimation::PointAt(float distance) const {
    if (points.empty()) return transform().position();
    float left = std::max(distance, 0.0f);
    for (std::size_t i = 1; i < points.size(); ++i) {
        const float segment = Vector3::Distance(points[i - 1], points[i]);
        // For segments of 3 and 4 units, distance 5 leaves 2 in the second, so the point is
        // halfway along it. The check on segment avoids dividing by zero when a point is repeated.
        if (left <= segment && segment > 0) return Vector3::Lerp(points[i - 1], points[i], left / segment);
        left -= segment;
    }
    return points.back();
}

void PathAnimation::SortEvents() {
    std::stable_sort(events.begin(), events.end(),
                     [](const PathEvent& a, const PathEvent& b) { return a.distance < b.distance; });
    sorted_ = true;
}

void PathAnimation::Restart() {
    SortEvents();
    distance_ = 0;
    nextEvent_ = 0;
    finished_ = false;
    Place();
}

void PathAnimation::Start() {
    // A walk already begun through Advance or Restart is not rewound.
    if (!sorted_) Restart();
}

void PathAnimation::Update() { Advance(scene().time().DeltaTime()); }

void PathAnimation::Advance(float dt) {
    if (points.size() < 2 || finished_) return;
    if (!sorted_) Restart();
    const float length = Length();
    float target = std::min(distance_ + std::max(dt, 0.0f) * unitsPerSecond * speed, length);
    if (nextEvent_ < events.size() && events[nextEvent_].distance <= target) {
        // Stop on the mark: the handler sees the object where the event is.
        const PathEvent event = events[nextEvent_++];
        // max keeps the object from stepping back to a mark already behind it.
        distance_ = std::max(distance_, std::min(event.distance, length));
        Place();
        if (nextEvent_ >= events.size() && distance_ >= length) finished_ = true;
        // Raised last, on a copied event, so a handler may call Restart without its new state
        // being overwritten here.
        events_.Raise(event.function);
        return;
    }
    distance_ = target;
    Place();
    if (distance_ >= length && nextEvent_ >= events.size()) finished_ = true;
}

void PathAnimation::Place() {
    if (points.empty()) return;
    const Vector3 here = PointAt(distance_);
    transform().SetPosition(here);
    if (!faceTravelDirection || points.size() < 2) return;
    // The segment walked (or, at the very end, the last one).
    const float length = Length();
    const float probe = std::min(distance_ + 0.01f, length);
    Vector3 ahead = PointAt(probe) - PointAt(std::max(probe - 0.02f, 0.0f));
    ahead.y = 0;
    // A vertical stretch has no level direction, so the old rotation stays.
    if (ahead.Length() > 1e-5f) transform().SetRotation(Quaternion::LookRotation(ahead.Normalized()));
}

}  // namespace Engine
