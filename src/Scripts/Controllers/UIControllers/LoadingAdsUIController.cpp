/*
 * Switches the loading overlay on and off and turns its spinner in an endless routine, which
 * LoadPanelActivate stops through the handle kept in _activeRotator.
 */
#include "Scripts/Controllers/UIControllers/LoadingAdsUIController.h"

#include "Engine/GameObject.h"
#include "Engine/Math.h"
#include "Engine/Scene.h"
#include "Engine/UI/Canvas.h"

namespace Assets::Scripts::Controllers {

bool LoadingAdsUIController::IsSpinning() const { return _activeRotator && scene().routines().IsRunning(_activeRotator); }

Engine::Routine LoadingAdsUIController::Rotate() {
    for (;;) {
        co_await Engine::NextFrame();
        if (_loadingImageRect) {
            // At 180 degrees per second a frame of 0.02 seconds turns the image by 3.6 degrees.
            const float step = scene().time().UnscaledDeltaTime() * _speed;
            _loadingImageRect->SetLocalRotation(_loadingImageRect->localRotation() *
                                                Engine::Quaternion::AngleAxis(step, Engine::Vector3{0, 0, 1}));
        }
    }
}

void LoadingAdsUIController::LoadPanelActivate(bool status) {
    // Without this stop, showing the overlay twice would leave two routines turning the same image
    // at double speed.
    if (_activeRotator) {
        StopRoutine(_activeRotator);
        _activeRotator = {};
    }
    // The overlay first: a routine started on an inactive object would stop at once.
    if (_loadPanel) _loadPanel->SetActive(status);
    if (_canvas) _canvas->SetEnabled(status);
    if (status) _activeRotator = StartRoutine(Rotate());
}

}  // namespace Assets::Scripts::Controllers
