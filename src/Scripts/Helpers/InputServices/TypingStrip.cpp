#include "Scripts/Helpers/InputServices/TypingStrip.h"

#include <cmath>
#include <numbers>

#include "Engine/Scene.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/GameObject.h"
#include "Scripts/Managers/InputTextManager.h"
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

namespace Assets::Scripts::Helpers::InputServices {

void TypingStripFeed::RequireUpdate(const Packer& args) {
    if (args.Event == Enum::InputEvent::OnInputSystemOpened) {
        // What the bridge holds now belongs to an earlier round: wait for this round's first registration.
        open_ = true;
        // (A mode may register its text just before it opens the input, in the same frame: the tower does.)
        openedAt_ = seenCount_;
        Follow(nullptr);
    } else if (args.Event == Enum::InputEvent::OnInputSystemClosed) {
        open_ = false;
        Follow(nullptr);
    }
}

void TypingStripFeed::LateUpdate() {
    Wordloom::InputSequence* wanted = nullptr;
    if (open_ && _bridge && _bridge->RegisteredCount() > openedAt_) wanted = _bridge->CurrentSequence();
    seenCount_ = _bridge ? _bridge->RegisteredCount() : 0;
    if (wanted && !wanted->gameObject().activeInHierarchy()) wanted = nullptr;
    if (wanted != followed_.Get()) Follow(wanted);
    Show(followed_.Get() != nullptr);
}

void TypingStripFeed::OnDestroy() { Follow(nullptr); }

void TypingStripFeed::Follow(Wordloom::InputSequence* sequence) {
    if (auto* old = followed_.GetUnlessFreed()) {
        old->OnTextUpdatedAction.RemoveAll(this);
        old->OnInputRejectedAction.RemoveAll(this);
    }
    followed_ = sequence;
    if (!sequence) {
        Show(false);
        return;
    }
    sequence->OnTextUpdatedAction.Add<&TypingStripFeed::OnTextUpdated>(this);
    sequence->OnInputRejectedAction.Add<&TypingStripFeed::OnRejected>(this);
    Copy(*sequence);
}

void TypingStripFeed::Copy(Wordloom::InputSequence& source) {
    if (!_strip) return;
    if (_strip->TextToInput() != source.TextToInput()) _strip->TextToInput(source.TextToInput());
    if (_strip->Progress() == source.Progress() && source.Progress() == 0) return;  // TextToInput drew it
    _strip->_progress = source.Progress();
    _strip->OnTextUpdatedAction.Invoke(*_strip);
}

void TypingStripFeed::OnTextUpdated(Wordloom::InputSequence& source) { Copy(source); }

void TypingStripFeed::OnRejected(Wordloom::InputSequence& /*source*/) {
    if (_strip) _strip->OnInputRejectedAction.Invoke(*_strip);
}

void TypingStripFeed::Show(bool shown) {
    if (_canvas && _canvas->enabled() != shown) _canvas->SetEnabled(shown);
}

}  // namespace Assets::Scripts::Helpers::InputServices
