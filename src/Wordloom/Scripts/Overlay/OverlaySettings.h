#pragma once
// The tuning shared by every label of an overlay manager. All values may change while the game runs.

#include "Engine/Component.h"

namespace Wordloom {

class OverlaySettings final : public Engine::Component {
public:
    // How labels shrink with their target's distance from the camera: the closest scale at and below the
    // closest distance, the furthest scale at and beyond the furthest distance, linear in between.
    struct DistanceScalingSettings {
        float _closestDistance = 2;        // world units
        float _closestDistanceScale = 1;
        float _furthestDistance = 10;      // world units
        float _furthestDistanceScale = 0.5f;

        [[nodiscard]] float Closest() const { return _closestDistance; }
        void Closest(float v) { _closestDistance = v; }
        [[nodiscard]] float ClosestScale() const { return _closestDistanceScale; }
        void ClosestScale(float v) { _closestDistanceScale = v; }
        [[nodiscard]] float Furthest() const { return _furthestDistance; }
        void Furthest(float v) { _furthestDistance = v; }
        [[nodiscard]] float FurthestScale() const { return _furthestDistanceScale; }
        void FurthestScale(float v) { _furthestDistanceScale = v; }

        // In this order: closest distance at least 0; furthest scale at least 0; furthest distance at least
        // the closest; closest scale at least the furthest scale.
        void Validate();
    };

    // Authored
    bool _remainWithinBounds = true;   // keep labels inside the bounds; also pulls towards the bounds' centre
    float _movementSmoothness = 0.5f;  // seconds, 0..5; 0: labels jump to their target
    float _avoidanceStrength = 50;     // push between overlapping labels; 0: no avoidance
    bool _useDistanceScaling = false;
    DistanceScalingSettings _distanceScaleSettings{};

    [[nodiscard]] bool RemainWithinBounds() const { return _remainWithinBounds; }
    void RemainWithinBounds(bool v) { _remainWithinBounds = v; }
    [[nodiscard]] float MovementSmoothness() const { return _movementSmoothness; }
    void MovementSmoothness(float v) { _movementSmoothness = v; }
    [[nodiscard]] float AvoidanceStrength() const { return _avoidanceStrength; }
    void AvoidanceStrength(float v) { _avoidanceStrength = v; }
    [[nodiscard]] bool UseDistanceScaling() const { return _useDistanceScaling; }
    void UseDistanceScaling(bool v) { _useDistanceScaling = v; }
    [[nodiscard]] DistanceScalingSettings& DistanceScaleSettings() { return _distanceScaleSettings; }

    // The editor's validation step: avoidance strength at least 0, then the scaling record's clamps.
    void OnValidate();
};

}  // namespace Wordloom
