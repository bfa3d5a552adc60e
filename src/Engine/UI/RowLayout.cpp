/*
 * Totals the row's width in one pass, then pins each child by its left edge in a second.
 */
#include "Engine/UI/RowLayout.h"

#include <vector>

#include "Engine/GameObject.h"
#include "Engine/Transform.h"
#include "Engine/UI/RectTransform.h"

namespace Engine {

void RowLayout::Arrange() {
    std::vector<RectTransform*> row;
    float width = 0;
    for (Transform* child : transform().children()) {
        if (!child->gameObject().activeSelf()) continue;
        auto* rect = child->gameObject().GetComponent<RectTransform>();
        if (!rect) continue;
        width += rect->Size().x + (row.empty() ? 0 : spacing);
        row.push_back(rect);
    }
    // Widths 100 and 50 with spacing 10 total 160, so the left edges fall at -80 and 30.
    float x = -width / 2;
    for (RectTransform* rect : row) {
        // Read before the anchors change: a stretched child's size includes its anchored span,
        // which a point anchor drops.
        const Vector2 size = rect->Size();
        rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
        rect->pivot = {0, 0.5f};
        rect->sizeDelta = size;
        rect->anchoredPosition = {x, 0};
        x += size.x + spacing;
    }
}

}  // namespace Engine
