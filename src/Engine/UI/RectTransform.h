#pragma once
// The rectangle of a widget, laid out inside the rectangle of the nearest RectTransform above it (or, when
// there is none, of the screen-covering canvas it belongs to).
//
// Layout: the anchors are fractions of the parent rectangle (anchorMin == anchorMax: a point anchor);
// `sizeDelta` is added to the anchored span, so with a point anchor it is the size; `anchoredPosition` moves
// the pivot away from the anchor point. Children are laid out in their parent's rectangle as if nothing were
// scaled; then each Transform scale grows the laid-out rectangle about the pivot of its widget, so that a scaled
// widget grows with everything in it. Rotation does not affect the corners (widgets that spin, like a loading
// spinner, keep their layout rectangle).

#include <array>

#include "Engine/Component.h"
#include "Engine/Math.h"

namespace Engine {

class RectTransform : public Component {
public:
    // Authored
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;  // pixels from the anchor point to the pivot
    Vector2 sizeDelta{100, 100};

    // Size in screen pixels before any Transform scale, from the anchors and the parent.
    [[nodiscard]] Vector2 Size() const;
    // Makes the size exactly `size` whatever the anchors (changes sizeDelta).
    void SetSize(Vector2 size);

    // Bottom left, top left, top right, bottom right, in screen pixels (z = 0).
    [[nodiscard]] std::array<Vector3, 4> GetWorldCorners() const;
    // Minimum corner (x, y) and maximum corner of the rectangle on the screen.
    [[nodiscard]] Vector2 ScreenMin() const;
    [[nodiscard]] Vector2 ScreenMax() const;
    [[nodiscard]] Vector2 ScreenCenter() const;

private:
    struct ScreenRect {
        Vector2 min, size;
    };
    [[nodiscard]] ScreenRect ParentRect() const;
    [[nodiscard]] ScreenRect Layout() const;  // unscaled rectangle
};

}  // namespace Engine
