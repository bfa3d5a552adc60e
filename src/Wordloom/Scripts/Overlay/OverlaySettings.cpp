/*
 * Raises out-of-range tuning values to their lower limits, in place.
 */
#include "Wordloom/Scripts/Overlay/OverlaySettings.h"

#include <algorithm>

namespace Wordloom {

void OverlaySettings::DistanceScalingSettings::Validate() {
    _closestDistance = std::max(_closestDistance, 0.0f);
    _furthestDistanceScale = std::max(_furthestDistanceScale, 0.0f);
    // Uses the closest distance already clamped above: closest 12 with furthest 10 makes both 12.
    _furthestDistance = std::max(_furthestDistance, _closestDistance);
    _closestDistanceScale = std::max(_closestDistanceScale, _furthestDistanceScale);
}

void OverlaySettings::OnValidate() {
    _avoidanceStrength = std::max(_avoidanceStrength, 0.0f);
    _distanceScaleSettings.Validate();
}

}  // namespace Wordloom
