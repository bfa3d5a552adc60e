#include "Scripts/Controllers/UIControllers/RoundDisplay/Speedometer.h"

#include <algorithm>
#include <cmath>

#include "Engine/Scene.h"
#include "Engine/Transform.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/RectTransform.h"
#include "Scripts/Helpers/NumberText.h"

namespace Assets::Scripts::Controllers {

// The arrow sweeps straight from where it is to the angle given, at a set speed: a shortest-path turn would
// go the other way round once a window holds nine keys or more.
void SpeedometerViewUI::Turn(float to, float degreesPerSecond, std::function<void()> then) {
    const float from = _angle;
    const float duration = degreesPerSecond > 0 ? std::fabs(to - from) / degreesPerSecond : 0;
    _sweep = scene().tweens().Value(
        *this, from, to, duration,
        [this](float angle) {
            _angle = angle;
            if (_arrow) _arrow->SetLocalEulerAngles({0, 0, angle});
        },
        {.easing = Engine::Easing::Linear, .onComplete = std::move(then)});
}

void SpeedometerViewUI::UpdateView(int n) {
    _sweep.Kill();
    _speed = static_cast<float>(n);
    if (_speedText) _speedText->SetText(Helpers::NumberText(_speed));
    const float s = _maxSpeed * static_cast<float>(n) / 100 * 360;
    Turn(90 - s, s, [this, s] { Turn(90, s, {}); });
}

void SpeedometerViewUI::Update() {
    if (!_fillBar || !_arrow) return;
    float z = std::fmod(_arrow->localEulerAngles().z, 360.0f);
    if (z < 0) z += 360;
    const float c = (180 - z) / 180;
    const float target = c >= 0 ? c - 0.5f : c + 1.5f;
    const float share = std::clamp(scene().time().DeltaTime() * (_maxSpeed * _speed / 100 * 90), 0.0f, 1.0f);
    _fillBar->fillAmount += (target - _fillBar->fillAmount) * share;
}

void UITypeSpeedometer::Subscribe() {
    InterfaceDependencyInjection::Subscribe();
    StartRoutine(ResetWindow());
}

void UITypeSpeedometer::Unsubscribe() {
    InterfaceDependencyInjection::Unsubscribe();
    StopAllRoutines();
}

// Windows run from the moment the dial is enabled, not from the round start.
Engine::Routine UITypeSpeedometer::ResetWindow() {
    for (;;) {
        co_await Engine::Seconds(1);
        _clickCount = 0;
    }
}

void UITypeSpeedometer::RequireUpdate(const Packer& args) {
    if (args.Event != Enum::InputEvent::OnInputAccepted) return;
    ++_clickCount;
    if (_view) _view->UpdateView(_clickCount);
}

void SpeedometerScaler::RequireUpdate(const Packer& args) {
    if (args.Event != Enum::InputEvent::OnInputSystemOpened || !_navigationRect) return;
    [[maybe_unused]] const Engine::Vector2 size = _navigationRect->sizeDelta;
}

}  // namespace Assets::Scripts::Controllers
