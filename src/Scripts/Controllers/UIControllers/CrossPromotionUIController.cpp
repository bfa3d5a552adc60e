/*
 * Alternates between waiting and sliding two icon images, with _isSliding choosing which of the
 * two an update advances. The two image pointers trade roles after each slide, so a pair of images
 * is enough for a list of any length. While _isAllApps is false, Update returns at once and
 * nothing moves.
 */
#include "Scripts/Controllers/UIControllers/CrossPromotionUIController.h"

#include <algorithm>
#include <utility>

#include "Engine/GameObject.h"
#include "Engine/Scene.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"

namespace Assets::Scripts::Controllers {

namespace {
void SetX(Engine::Image* image, float x) {
    if (!image) return;
    if (auto* rect = image->gameObject().GetComponent<Engine::RectTransform>()) rect->anchoredPosition.x = x;
}
}  // namespace

void CrossPromotionUIController::Update() {
    if (!_isAllApps) return;
    const float delta = scene().time().DeltaTime();
    if (_isSliding) {
        Slide(delta);
        return;
    }
    _currentAppIconTime += delta;
    // This only arms the slide; the icons first move on the next update.
    if (_currentAppIconTime >= _changeAppIconTime) StartSlide();
}

void CrossPromotionUIController::StartSlide() {
    _isSliding = true;
    _slideTime = 0;
}

void CrossPromotionUIController::Slide(float delta) {
    // Both icons move together and linearly: the current one from 0 to -100, the next from 100 to 0.
    _slideTime = std::min(kSlideSeconds, _slideTime + delta);
    // Runs from 0 to 1: after 0.25 seconds the current icon is at -25 and the next at 75.
    const float t = _slideTime / kSlideSeconds;
    SetX(_currentAppIconImage, -100 * t);
    SetX(_nextAppIconImage, 100 - 100 * t);
    // The time was clamped to the slide length, so the last positions are exactly -100 and 0.
    if (_slideTime >= kSlideSeconds) OnSlideEnded();
}

void CrossPromotionUIController::OnSlideEnded() {
    // The icon now in view becomes the current one, and the one that left is reused for the next
    // app.
    std::swap(_currentAppIconImage, _nextAppIconImage);
    SetX(_nextAppIconImage, 100);
    _currentCrossPromoDataIndex = _nextCrossPromoDataIndex;
    _currentAppIconTime = 0;
    _isSliding = false;
    const int count = static_cast<int>(_crossPromotionDatas.size());
    // Wraps at the end of the list: with 3 entries, index 2 is followed by 0. The count check
    // avoids a division by zero when the list is empty.
    _nextCrossPromoDataIndex = count > 0 ? (_nextCrossPromoDataIndex + 1) % count : 0;
    // The new picture is set only after the image has been moved out to x 100, so the visible icon
    // does not change.
    if (_nextAppIconImage && count > 0)
        _nextAppIconImage->sprite = _crossPromotionDatas[static_cast<std::size_t>(_nextCrossPromoDataIndex)].AppIconSprite();
}

}  // namespace Assets::Scripts::Controllers
