/*
 * Keeps a value within its range and the drawn parts in step with it. Value and range changes end
 * in Apply, which clamps, stores, places the parts and only then notifies, so a handler sees the
 * slider already at its new value.
 */
#include "Engine/UI/Slider.h"

#include <algorithm>
#include <cmath>

#include "Engine/UI/RectTransform.h"

namespace Engine {

float Slider::Clamp(float v) const {
    // The range may be reversed, but std::clamp needs its bounds in order.
    const float lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::Apply(float v, bool notify) {
    v = Clamp(v);
    if (v == value_) return PlaceParts();  // a new range moves the parts without moving the value
    value_ = v;
    PlaceParts();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::PlaceParts() const {
    const float t = std::clamp(normalizedValue(), 0.0f, 1.0f);
    if (fillRect) fillRect->anchorMax.x = t;
    if (handleRect) handleRect->anchorMin.x = handleRect->anchorMax.x = t;
}

void Slider::SetValue(float v) { Apply(v, true); }
void Slider::SetValueWithoutNotify(float v) { Apply(v, false); }

void Slider::SetMinValue(float v) {
    min_ = v;
    Apply(value_, true);
}

void Slider::SetMaxValue(float v) {
    max_ = v;
    Apply(value_, true);
}

// A reversed range works too: min 10, max 0 and value 8 give -2 / -10 = 0.2.
float Slider::normalizedValue() const { return max_ == min_ ? 0.0f : (value_ - min_) / (max_ - min_); }

void Slider::SetNormalizedValue(float t) { SetValue(min_ + (max_ - min_) * std::clamp(t, 0.0f, 1.0f)); }

bool Slider::Drag(float normalized) {
    if (!IsInteractable()) return false;
    SetNormalizedValue(normalized);
    return true;
}

}  // namespace Engine
