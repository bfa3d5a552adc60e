/*
 * Computes a widget's screen rectangle on demand by walking up the Transform tree. Layout asks
 * ParentRect for the enclosing rectangle, which calls Layout on the nearest RectTransform above,
 * until a root canvas or the default screen ends the recursion. Nothing is cached, so a changed
 * anchor or parent shows at the next call, at the cost of another walk. Layout leaves out the
 * object's own scale; GetWorldCorners applies it, and the Screen functions read those corners.
 */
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

RectTransform::ScreenRect RectTransform::ParentRect() const {
    for (const Transform* t = transform().parent(); t; t = t->parent()) {
        if (auto* rect = t->gameObject().GetComponent<RectTransform>()) {
            ScreenRect r = rect->Layout();
            const Vector3 s = t->lossyScale();
            r.size = {r.size.x * s.x, r.size.y * s.y};
            return r;
        }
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
    const ScreenRect r = Layout();
    const Vector3 s = transform().lossyScale();
    // Scaling happens about the pivot, which stays in place: a rectangle from x 0 to 100 with
    // pivot 0.5 and scale 2 spans -50 to 150.
    const Vector2 pivotPoint{r.min.x + pivot.x * r.size.x, r.min.y + pivot.y * r.size.y};
    const Vector2 lo{pivotPoint.x - pivot.x * r.size.x * s.x, pivotPoint.y - pivot.y * r.size.y * s.y};
    const Vector2 hi{lo.x + r.size.x * s.x, lo.y + r.size.y * s.y};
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
