/*
 * Fills the reward cells: each SetCell swaps the picture, and SetProgress drives the cell's
 * toggle. The chest room and prize cells share two helpers, one restoring a remembered picture
 * size and one scaling from the sprite's native size. SetCell therefore comes before SetRatio, as
 * it would otherwise undo the scaling.
 */
#include "Scripts/UIElements/Displayables/RewardCells.h"

#include "Engine/GameObject.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/Toggle.h"

namespace Assets::Scripts::UIElements {

void DisplayableChestKeyCell::SetCell(bool, const Engine::Sprite& image, Engine::Transform*) {
    if (_cellImage) _cellImage->sprite = image;
}

void DisplayableChestKeyCell::SetProgress(bool n) {
    if (Selectable) Selectable->SetIsOn(n);
}

namespace detail {

void SetPictureKeepingRect(Engine::Image* picture, const Engine::Sprite& image, Engine::Vector2& rect) {
    if (!picture) return;
    picture->sprite = image;
    // An almost zero rect means nothing is remembered yet: the first call stores the current size
    // in the caller's field, and later calls reapply it.
    if (rect.x * rect.x + rect.y * rect.y < 1e-10f) rect = picture->Size();
    else picture->SetSize(rect);
}

void SetPictureRatio(Engine::Image* picture, float ratio) {
    if (!picture || ratio == 0) return;
    // Starting from the native size keeps repeated calls from compounding: 300 x 120 at ratio 2
    // gives 150 x 60 every time.
    picture->SetNativeSize();
    const Engine::Vector2 size = picture->Size();
    picture->SetSize({size.x / ratio, size.y / ratio});
}

}  // namespace detail

void DisplayableChestRoomCell::SetCell(bool, const Engine::Sprite& image, Engine::Transform*) {
    // The closed look is captured once, before the first prize picture overwrites it; a later
    // capture would store a prize instead.
    if (_cellImage && !_closedKept) {
        _closedKept = true;
        _closedSprite = _cellImage->sprite;
        _closedSize = _cellImage->Size();
    }
    detail::SetPictureKeepingRect(_cellImage, image, _rect);
}

void DisplayableChestRoomCell::ShowClosed() {
    if (_text) {
        _text->SetText("");
        _text->gameObject().SetActive(false);
    }
    // Before any SetCell nothing was captured, and the picture is left as it is.
    if (_cellImage && _closedKept) {
        _cellImage->sprite = _closedSprite;
        _cellImage->SetSize(_closedSize);
    }
}

void DisplayableChestRoomCell::SetProgress(bool n) {
    if (!Selectable) return;
    Selectable->SetIsOn(n);
    // A cell that is switched off also stops taking input.
    Selectable->interactable = n;
}

void DisplayableChestRoomCell::SetRatio(float ratio) { detail::SetPictureRatio(_cellImage, ratio); }

void DisplayableChestPrizeCell::SetCell(bool, const Engine::Sprite& image, Engine::Transform*) {
    detail::SetPictureKeepingRect(_cellImage, image, _rect);
}

void DisplayableChestPrizeCell::SetRatio() { detail::SetPictureRatio(_cellImage, _ratio); }

void DisplayableGiftLink::SetCell(bool, const Engine::Sprite& image, int holder) {
    if (_cellImage) _cellImage->sprite = image;
    SetHolder(holder);
}

void DisplayableGiftLink::SetProgress(bool n) {
    if (Selectable) Selectable->SetIsOn(n);
}

}  // namespace Assets::Scripts::UIElements
