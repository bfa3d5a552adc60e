#include "Engine/UI/RectTransform.h"

#include "Engine/GameObject.h"
#include "Engine/UI/Canvas.h"

namespace Engine {
namespace {
constexpr Vector2 kDefaultScreen{1920, 1080};

// Looks only above `t`; the caller has to check that `t` itself carries a canvas.
bool IsRootCanvas(const Transform& t) {
    for (const Transform* p = t.parent(); p; p = p->parent())
        if (p->gameObject().GetComponent<Canvas>()) return false;
    return true;
}
}  // namespace

// The parent's rectangle before any scale: a scaled widget's children are laid out in it as if unscaled, and the
// scales are applied to the laid-out rectangles afterwards (GetWorldCorners).
RectTransform::ScreenRect RectTransform::ParentRect() const {
    for (const Transform* t = transform().parent(); t; t = t->parent()) {
        if (auto* rect = t->gameObject().GetComponent<RectTransform>()) return rect->Layout();
        // A nested canvas without a rectangle covers its parent's: keep walking up to the root canvas.
        if (auto* canvas = t->gameObject().GetComponent<Canvas>(); canvas && IsRootCanvas(*t))
            return {{0, 0}, canvas->screenSize};
    }
    if (auto* own = gameObject().GetComponent<Canvas>()) return {{0, 0}, own->screenSize};
    return {{0, 0}, kDefaultScreen};  // not under a canvas yet
}

RectTransform::ScreenRect RectTransform::Layout() const {
    // A root canvas covers the screen whatever its authored layout.
    if (auto* canvas = gameObject().GetComponent<Canvas>(); canvas && IsRootCanvas(transform()))
        return {{0, 0}, canvas->screenSize};
    const ScreenRect parent = ParentRect();
    // With a parent from x 0 to 1920, anchors 0.25 and 0.75 land at 480 and 1440. A sizeDelta.x of
    // -40 makes the width 920, and a centred pivot with no offset puts the left edge at 960 - 460
    // = 500.
    const Vector2 anchorLo{parent.min.x + anchorMin.x * parent.size.x, parent.min.y + anchorMin.y * parent.size.y};
    const Vector2 anchorHi{parent.min.x + anchorMax.x * parent.size.x, parent.min.y + anchorMax.y * parent.size.y};
    const Vector2 size{anchorHi.x - anchorLo.x + sizeDelta.x, anchorHi.y - anchorLo.y + sizeDelta.y};
    // The pivot sits at the anchor point (the span's point at the pivot fraction) plus the anchored position.
    const Vector2 pivotPoint{anchorLo.x + (anchorHi.x - anchorLo.x) * pivot.x + anchoredPosition.x,
                             anchorLo.y + (anchorHi.y - anchorLo.y) * pivot.y + anchoredPosition.y};
    return {{pivotPoint.x - pivot.x * size.x, pivotPoint.y - pivot.y * size.y}, size};
}

Vector2 RectTransform::Size() const { return Layout().size; }

void RectTransform::SetSize(Vector2 size) {
    const Vector2 current = Size();
    // sizeDelta is added to the anchored span unscaled, so adding the missing difference is
    // enough: at width 920 with sizeDelta.x -40, asking for 1000 gives 40.
    sizeDelta = sizeDelta + (size - current);
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    // The laid-out rectangle, grown by its own scale about its pivot, then by each widget's above it about that
    // widget's pivot, as a picture of the parent grows with everything drawn in it. The scale of an object
    // without a rectangle counts with the widget nearest below it.
    const ScreenRect r = Layout();
    Vector2 lo = r.min, hi = r.min + r.size;
    const RectTransform* widget = this;
    Vector2 scale{1, 1};
    for (const Transform* t = &transform(); t; t = t->parent()) {
        const Vector3 s = t->localScale();
        scale = {scale.x * s.x, scale.y * s.y};
        const Transform* up = t->parent();
        const RectTransform* above = up ? up->gameObject().GetComponent<RectTransform>() : nullptr;
        if (!up || above) {
            const ScreenRect w = widget->Layout();
            const Vector2 about{w.min.x + widget->pivot.x * w.size.x, w.min.y + widget->pivot.y * w.size.y};
            lo = {about.x + (lo.x - about.x) * scale.x, about.y + (lo.y - about.y) * scale.y};
            hi = {about.x + (hi.x - about.x) * scale.x, about.y + (hi.y - about.y) * scale.y};
            scale = {1, 1};
            if (!above) break;
            widget = above;
        }
    }
    return {Vector3{lo.x, lo.y, 0}, Vector3{lo.x, hi.y, 0}, Vector3{hi.x, hi.y, 0}, Vector3{hi.x, lo.y, 0}};
}

Vector2 RectTransform::ScreenMin() const {
    const auto c = GetWorldCorners();
    return {c[0].x, c[0].y};
}

Vector2 RectTransform::ScreenMax() const {
    const auto c = GetWorldCorners();
    return {c[2].x, c[2].y};
}

Vector2 RectTransform::ScreenCenter() const {
    const Vector2 lo = ScreenMin(), hi = ScreenMax();
    return {(lo.x + hi.x) / 2, (lo.y + hi.y) / 2};
}

}  // namespace Engine
