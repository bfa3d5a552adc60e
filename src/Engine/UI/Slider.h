#pragma once
// A value between a minimum and a maximum (a progress bar, a volume). The value is always clamped into the
// range (and rounded when wholeNumbers); changing the range re-clamps it.

#include "Engine/UI/CallbackList.h"
#include "Engine/UI/Selectable.h"

namespace Engine {

class RectTransform;

class Slider : public Selectable {
public:
    // Authored
    bool wholeNumbers = false;
    // Drawn parts, children of the slider's rectangle (not owned; either may be left out): the fill reaches
    // from the left edge to the value, the handle stands at the value. Kept in place as the value changes.
    RectTransform* fillRect = nullptr;
    RectTransform* handleRect = nullptr;

    CallbackList<float> onValueChanged;

    [[nodiscard]] float value() const { return value_; }
    void SetValue(float v);               // notifies when the value changes
    void SetValueWithoutNotify(float v);
    [[nodiscard]] float minValue() const { return min_; }
    [[nodiscard]] float maxValue() const { return max_; }
    void SetMinValue(float v);            // re-clamps the value, notifying when it moves
    void SetMaxValue(float v);
    // (value - min) / (max - min), 0 when the range is empty.
    [[nodiscard]] float normalizedValue() const;
    void SetNormalizedValue(float t);
    // A player's drag to a normalised position; ignored when not usable.
    bool Drag(float normalized);

private:
    [[nodiscard]] float Clamp(float v) const;
    void Apply(float v, bool notify);
    void PlaceParts() const;

    float min_ = 0;
    float max_ = 1;
    float value_ = 0;
};

}  // namespace Engine
