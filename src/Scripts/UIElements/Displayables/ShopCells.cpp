/*
 * Sizes the shop's pictures and places its cards. Both SetCell methods record the holder and scale
 * the sprite from its native size, while Place derives a card's position from its index alone.
 */
#include "Scripts/UIElements/Displayables/ShopCells.h"

#include "Engine/GameObject.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Toggle.h"

namespace Assets::Scripts::UIElements {

namespace {
void ShowScaled(Engine::Image* target, const Engine::Sprite& image, float scale) {
    if (!target) return;
    target->sprite = image;
    // Restarts from the native size, so showing a cell again does not multiply the scale.
    target->SetNativeSize();
    target->SetSize(target->Size() * scale);
}
}  // namespace

void ItemShopPage::Place(Engine::Component& cell, int index) const {
    auto* rect = cell.gameObject().GetComponent<Engine::RectTransform>();
    if (!rect) rect = &cell.gameObject().AddComponent<Engine::RectTransform>();
    // A column count of zero or less becomes one, which keeps the divisions below valid.
    const int columns = _columns > 0 ? _columns : 1;
    const float column = static_cast<float>(index % columns);
    const float row = static_cast<float>(index / columns);
    rect->anchorMin = rect->anchorMax = rect->pivot = {0, 1};
    // Offsets run from the top left, so rows go down as negative y. With the defaults, index 5 is
    // column 1, row 1, at (184, -184).
    rect->anchoredPosition = {column * (_cellSize.x + _spacing.x), -row * (_cellSize.y + _spacing.y)};
    rect->sizeDelta = _cellSize;
}

void DisplayableItemCell::SetCell(bool, const Engine::Sprite& image, Enum::PersonType holder) {
    _holder = holder;
    ShowScaled(_cellImage, image, Ratio);
}

void DisplayableItemShopView::SetCell(float ratio, const Engine::Sprite& image, Enum::ProductionType holder) {
    _holder = holder;
    ShowScaled(_cellImage, image, ratio);
    ShowScaled(_cellImage2, image, ratio * 1.3f);
}

void DisplayableItemShopView::SetGroup(Engine::ToggleGroup* group) {
    if (Toggle) Toggle->SetGroup(group);
}

}  // namespace Assets::Scripts::UIElements
