/*
 * Scrolls by moving the content's anchoredPosition within the range that Overflow measures. The
 * normalised position is not stored but derived from that offset, so SetNormalizedPosition and
 * Drag compare it before and after the move and raise onValueChanged only when it differs.
 */
#include "Engine/UI/ScrollArea.h"

#include <algorithm>

#include "Engine/GameObject.h"

namespace Engine {

RectTransform* ScrollArea::View() const { return viewport ? viewport : gameObject().GetComponent<RectTransform>(); }

Vector2 ScrollArea::Overflow() const {
    const RectTransform* view = View();
    if (!content || !view) return {};
    const Vector2 c = content->Size(), v = view->Size();
    // Content smaller than the view gives 0, which keeps the clamp bounds in Drag in order.
    return {std::max(0.0f, c.x - v.x), std::max(0.0f, c.y - v.y)};
}

// Content anchored at the viewport's top left: x runs from 0 (left edge in view) to -overflow (right edge in
// view); y runs from 0 (top in view) to +overflow (bottom in view).
Vector2 ScrollArea::normalizedPosition() const {
    if (!content) return {0, 1};
    const Vector2 o = Overflow();
    const float x = o.x > 0 ? std::clamp(-content->anchoredPosition.x / o.x, 0.0f, 1.0f) : 0.0f;
    // With an overflow of 400, an offset of 100 gives 1 - 0.25 = 0.75. Content that fits reads as
    // 1, which also avoids dividing by zero.
    const float y = o.y > 0 ? std::clamp(1.0f - content->anchoredPosition.y / o.y, 0.0f, 1.0f) : 1.0f;
    return {x, y};
}

void ScrollArea::SetNormalizedPosition(Vector2 p) {
    if (!content) return;
    const Vector2 before = normalizedPosition();
    const Vector2 o = Overflow();
    if (horizontal) content->anchoredPosition.x = -std::clamp(p.x, 0.0f, 1.0f) * o.x;
    if (vertical) content->anchoredPosition.y = (1.0f - std::clamp(p.y, 0.0f, 1.0f)) * o.y;
    const Vector2 after = normalizedPosition();
    if (!(after == before)) onValueChanged.Invoke(after);
}

bool ScrollArea::Drag(Vector2 delta) {
    if (!IsLive() || !content) return false;
    const Vector2 before = normalizedPosition();
    const Vector2 o = Overflow();
    if (horizontal) content->anchoredPosition.x = std::clamp(content->anchoredPosition.x + delta.x, -o.x, 0.0f);
    if (vertical) content->anchoredPosition.y = std::clamp(content->anchoredPosition.y + delta.y, 0.0f, o.y);
    const Vector2 after = normalizedPosition();
    if (!(after == before)) onValueChanged.Invoke(after);
    // A drag against the limit still counts as handled, though nothing moved.
    return true;
}

}  // namespace Engine
