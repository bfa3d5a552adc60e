#pragma once
// The cells of the after-win rewards: a section of the multiplier roulette, the chest room's keys and
// chests, the preview of the hero on offer, and the links of the battle's gift chain.

#include "Corvel/Legacy/Displayables/DisplayableCell.h"
#include "Engine/Component.h"
#include <functional>

#include "Engine/Math.h"
#include "Engine/UI/Image.h"

namespace Engine {
class Image;
class Label;
class Toggle;
class Transform;
}  // namespace Engine

namespace Assets::Scripts::UIElements {

// One section of the roulette. Angles in degrees about the screen's z axis, measured from above -270 up to 90
// (a read-back angle above 90 counts 360 less).
class DisplayableRouletteCell : public Engine::Component {
public:
    // Authored
    Engine::Label* RatioView = nullptr;  // "x" and the multiplier
    float ZAngle = 0;                    // the cursor's rotation when it points at this section
    float InintialAngle = 0;             // the open interval of cursor angles that counts as this section
    float FinalAngle = 0;
};

// A key of the chest room: the toggle is on while the key can be spent.
class DisplayableChestKeyCell
    : public Corvel::Displayables::InteractableDisplayableCell<Engine::Transform*, bool, Engine::Toggle> {
public:
    void SetCell(bool number, const Engine::Sprite& image, Engine::Transform* holder) override;
    void SetProgress(bool n) override;
};

// The picture-size rule shared by the chest and the prize cell: the first SetCell records the picture's
// rectangle, later ones restore it.
namespace detail {
void SetPictureKeepingRect(Engine::Image* picture, const Engine::Sprite& image, Engine::Vector2& rect);
void SetPictureRatio(Engine::Image* picture, float ratio);
}  // namespace detail

// A chest: the toggle is on once opened; the label shows the coins it held.
class DisplayableChestRoomCell
    : public Corvel::Displayables::InteractableDisplayableCell<Engine::Transform*, bool, Engine::Toggle> {
public:
    // Authored
    Engine::Label* _text = nullptr;

    [[nodiscard]] Engine::Label* Text() const { return _text; }

    void SetCell(bool number, const Engine::Sprite& image, Engine::Transform* holder) override;
    // Toggle on and usable both = n.
    void SetProgress(bool n) override;
    // The picture at its native size divided by `ratio`.
    void SetRatio(float ratio);
    // Back to a closed chest for a new visit: the picture and size it had before it was first opened, and no
    // amount.
    void ShowClosed();

    // The handler on the toggle for the current visit (kept so that the next visit can take it off).
    std::function<void(bool)> Call;

private:
    Engine::Vector2 _rect;
    bool _closedKept = false;
    Engine::Sprite _closedSprite;
    Engine::Vector2 _closedSize;
};

// The preview of the hero on offer.
class DisplayableChestPrizeCell : public Corvel::Displayables::DisplayableCellUI<Engine::Transform*, bool> {
public:
    // Authored
    float _ratio = 5;

    void SetCell(bool number, const Engine::Sprite& image, Engine::Transform* holder) override;
    void SetProgress(bool) override {}
    // The picture at its native size divided by _ratio.
    void SetRatio();

private:
    Engine::Vector2 _rect;
};

// A link of the battle's gift chain: holder = its index; the toggle is on while the link is lit.
class DisplayableGiftLink : public Corvel::Displayables::InteractableDisplayableCell<int, bool, Engine::Toggle> {
public:
    void SetCell(bool number, const Engine::Sprite& image, int holder) override;
    void SetProgress(bool n) override;
};

}  // namespace Assets::Scripts::UIElements
