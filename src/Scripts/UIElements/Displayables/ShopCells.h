#pragma once
// The hero shop's cells: a hero's card on a page (a toggle in the tab's group), a tab button of the tab row,
// and the page the cards stand on.

#include "Corvel/Legacy/Displayables/DisplayableCell.h"
#include "Corvel/Legacy/Services/DisplayableService.h"
#include "Engine/Math.h"
#include "Scripts/Enum/PersonType.h"
#include "Scripts/Enum/ProductionType.h"

namespace Engine {
class Button;
class Toggle;
class ToggleGroup;
class Transform;
}  // namespace Engine

namespace Assets::Scripts::UIElements {

// A page of hero cards. Pages sit side by side in the shop's scrolling row; a page lays out its own cards in
// a grid (the engine has no layout groups), filled row by row from the top left.
class ItemShopPage : public Engine::Component {
public:
    // Authored
    Engine::Transform* Container = nullptr;  // parent of the cards
    Engine::Button* PageButton = nullptr;
    int _columns = 4;
    Engine::Vector2 _cellSize{168, 168};
    Engine::Vector2 _spacing{16, 16};

    // Puts the card `index` (0 first) at its place in the grid.
    void Place(Engine::Component& cell, int index) const;
};
class ShopPageUI : public ItemShopPage {};

// A hero's card: the icon scaled by Ratio on the rarity's background, a lock while the hero is not owned and
// a pointer while an achievement has unlocked the hero and it has not been taken yet.
class DisplayableItemCell
    : public Corvel::Displayables::InteractableDisplayableCell<Enum::PersonType, bool, Engine::Toggle> {
public:
    // Authored
    float Ratio = 0.5f;
    Engine::Image* Background = nullptr;
    ItemShopPage* Page = nullptr;
    Engine::Image* AchievementPointer = nullptr;
    Engine::Image* LockPointer = nullptr;

    // The picture at its native size times Ratio.
    void SetCell(bool number, const Engine::Sprite& image, Enum::PersonType holder) override;
    void SetProgress(bool) override {}
};

// One tab of the tab row: the kind's picture twice (a larger copy behind, shown while the tab is on) and the
// tab's toggle.
class DisplayableItemShopView : public Corvel::Displayables::DisplayableCellUI<Enum::ProductionType, float> {
public:
    // Authored
    Engine::Image* _cellImage2 = nullptr;
    Engine::Toggle* Toggle = nullptr;

    // Both pictures at native size, the first scaled by `ratio`, the second by `ratio` times 1.3.
    void SetCell(float ratio, const Engine::Sprite& image, Enum::ProductionType holder) override;
    void SetProgress(float) override {}
    void SetGroup(Engine::ToggleGroup* group);
};

// The tab views, in tab order.
class ShopSwitchContainer : public Corvel::Services::UIContainer<DisplayableItemShopView> {};

}  // namespace Assets::Scripts::UIElements
