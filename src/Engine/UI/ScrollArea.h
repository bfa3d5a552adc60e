#pragma once
// A scrolling view: `content` moves inside `viewport`. The normalised position is 0..1 per axis
// (horizontal 0: content's left edge at the viewport's left; vertical 1: content's top at the viewport's top).

#include "Engine/Math.h"
#include "Engine/UI/CallbackList.h"
#include "Engine/UI/RectTransform.h"

namespace Engine {

class ScrollArea : public Component {
public:
    // Authored
    RectTransform* content = nullptr;   // usually a child of the viewport, anchored at the viewport's top left
    RectTransform* viewport = nullptr;  // nullptr: this object's own RectTransform
    bool horizontal = true;
    bool vertical = true;

    CallbackList<Vector2> onValueChanged;

    [[nodiscard]] Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 p);  // clamps to 0..1; axes that do not scroll are left alone
    [[nodiscard]] float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    [[nodiscard]] float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, normalizedPosition().y}); }
    void SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({normalizedPosition().x, y}); }

    [[nodiscard]] Vector2 velocity() const { return velocity_; }
    void SetVelocity(Vector2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {}; }

    // A player's drag by `delta` pixels (content follows the finger); ignored when not live.
    bool Drag(Vector2 delta);

private:
    [[nodiscard]] RectTransform* View() const;
    [[nodiscard]] Vector2 Overflow() const;  // content size minus viewport size, at least 0

    Vector2 velocity_;
};

}  // namespace Engine
