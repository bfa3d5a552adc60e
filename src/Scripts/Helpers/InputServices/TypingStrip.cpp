#include "Scripts/Helpers/InputServices/TypingStrip.h"

#include <cmath>
#include <numbers>

#include "Engine/Scene.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "Wordloom/Scripts/Text/InputSequence.h"

namespace Assets::Scripts::Helpers::InputServices {

bool MistakeShake::IsShaking() const { return scene().routines().IsRunning(shake_); }

void MistakeShake::Awake() {
    if (!_sequence) return;
    _sequence->OnInputRejectedAction.Add<&MistakeShake::OnRejected>(this);
    subscribedTo_ = _sequence;
}

void MistakeShake::OnDisable() {
    StopRoutine(shake_);
    Restore();
}

void MistakeShake::OnDestroy() {
    if (auto* sequence = subscribedTo_.GetUnlessFreed()) sequence->OnInputRejectedAction.RemoveAll(this);
}

void MistakeShake::OnRejected(Wordloom::InputSequence& /*sequence*/) {
    if (!_target || !IsLive()) return;
    StopRoutine(shake_);
    Restore();
    rest_ = _target->anchoredPosition;
    moved_ = true;
    shake_ = StartRoutine(Shake());
}

void MistakeShake::Restore() {
    if (moved_ && _target) _target->anchoredPosition = rest_;
    moved_ = false;
}

Engine::Routine MistakeShake::Shake() {
    float t = 0;
    while (t < _duration) {
        const float fade = 1 - t / _duration;
        const float swing = std::sin(2 * std::numbers::pi_v<float> * _frequency * t);
        _target->anchoredPosition = {rest_.x + _amplitude * fade * swing, rest_.y};
        co_await Engine::NextFrame();
        t += scene().time().DeltaTime();
    }
    Restore();
}

void TypingStripDock::LateUpdate() {
    if (!_strip) return;
    const float y = _keyboardCanvas && _keyboardCanvas->IsShown() ? _keyboardShare : 0.0f;
    _strip->anchorMin.y = y;
    _strip->anchorMax.y = y;
}

}  // namespace Assets::Scripts::Helpers::InputServices
