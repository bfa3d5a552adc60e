#pragma once
// An authored walk: moves its object's transform along a polyline of world points at a steady pace, and
// raises named events at marked distances along the way (the places where a scripted walk stops, its end).
//
// Each per-frame step (scaled time) advances the travelled distance by dt * unitsPerSecond * speed. When the
// advance reaches the next event's distance the object is put exactly there, the event is raised and the
// rest of that step is dropped, so a handler that stops the walk (SetSpeed(0)) finds the object on its mark.
// Every event fires once per play, in distance order; an event at the path's length fires when the end is
// reached. The walk ends at the last point; Restart() plays it again from the start.
//
// With faceTravelDirection the object turns to look along the segment it walks (level, about the up axis).

#include <string>
#include <vector>

#include "Engine/Component.h"
#include "Engine/Math.h"
#include "Engine/Signal.h"

namespace Engine {

struct PathEvent {
    float distance = 0;    // world units along the path from its first point
    std::string function;  // the name the receivers listen for
};

class PathAnimation final : public Component {
public:
    // Authored
    std::vector<Vector3> points;       // world positions; fewer than two: nothing moves
    float unitsPerSecond = 2;          // pace at speed 1
    float speed = 0;                   // multiplier; 0 holds the walk where it is
    bool faceTravelDirection = true;
    std::vector<PathEvent> events;     // any order; sorted by distance when the walk starts

    [[nodiscard]] float Length() const;
    [[nodiscard]] float Distance() const { return distance_; }
    [[nodiscard]] bool Finished() const { return finished_; }
    // The point at `distance` along the path (clamped to its ends).
    [[nodiscard]] Vector3 PointAt(float distance) const;

    void SetSpeed(float value) { speed = value < 0 ? 0 : value; }
    // Back to the first point with every event armed again.
    void Restart();

    // Raised inside the per-frame step with the event's function name. A handler may change the speed.
    [[nodiscard]] Signal<const std::string&>& Events() { return events_; }

    // Advances by `dt` seconds of the walk (scaled by unitsPerSecond and speed).
    void Advance(float dt);

    void Start() override;
    void Update() override;

private:
    void Place();
    void SortEvents();

    float distance_ = 0;
    std::size_t nextEvent_ = 0;
    bool finished_ = false;
    bool sorted_ = false;
    Signal<const std::string&> events_;
};

}  // namespace Engine
