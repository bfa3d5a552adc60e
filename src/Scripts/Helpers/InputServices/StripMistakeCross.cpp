/*
 * A rejection from the input sequence places the cross, shows it and starts a countdown, while an
 * acceptance or a disable cancels the countdown and hides it. The handlers stay attached from
 * Awake to OnDestroy, so rejections can still arrive while the component is disabled. One routine
 * handle is shared by showing and hiding, so an older countdown can't hide a newer cross.
 */
#include "Scripts/Helpers/InputServices/StripMistakeCross.h"

#include "Engine/GameObject.h"
#include "Engine/Scene.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/RectTransform.h"
#include "Wordloom/Scripts/Text/InputSequence.h"

namespace Assets::Scripts::Helpers::InputServices {

float StripMistakeCross::CharacterCentre(int index, int count) const {
    if (!_label) return 0;
    const auto* rect = _label->gameObject().GetComponent<Engine::RectTransform>();
    const float width = rect ? rect->Size().x : 0;
    const float advance = _advance * _label->fontSize;
    const bool centred = _label->alignment == Engine::TextAlignment::Center || _label->alignment == Engine::TextAlignment::Top ||
                         _label->alignment == Engine::TextAlignment::Bottom;
    const float left = centred ? (width - advance * static_cast<float>(count)) / 2 : 0;
    // The half advance reaches the middle of the cell: width 400, advance 24, 10 characters and
    // index 2 give 80 + 24 * 2.5 = 140.
    return left + advance * (static_cast<float>(index) + 0.5f);
}

void StripMistakeCross::Awake() {
    if (_cross) _cross->gameObject().SetActive(false);
    if (!_sequence) return;
    _sequence->OnInputRejectedAction.Add<&StripMistakeCross::OnRejected>(this);
    _sequence->OnInputAcceptedAction.Add<&StripMistakeCross::OnAccepted>(this);
    subscribedTo_ = _sequence;
}

void StripMistakeCross::OnDisable() { Hide(); }

void StripMistakeCross::OnDestroy() {
    // Uses the sequence remembered at subscription, since _sequence may have been reassigned or
    // its object freed first.
    if (auto* sequence = subscribedTo_.GetUnlessFreed()) {
        sequence->OnInputRejectedAction.RemoveAll(this);
        sequence->OnInputAcceptedAction.RemoveAll(this);
    }
}

void StripMistakeCross::OnRejected(Wordloom::InputSequence& sequence) {
    if (!_cross || !IsLive()) return;
    _cross->anchoredPosition.x = CharacterCentre(sequence.Progress(), static_cast<int>(sequence.TextToInput().size()));
    _cross->gameObject().SetActive(true);
    StopRoutine(hide_);
    hide_ = StartRoutine(HideLater());
}

void StripMistakeCross::OnAccepted(Wordloom::InputSequence& /*sequence*/) { Hide(); }

void StripMistakeCross::Hide() {
    StopRoutine(hide_);
    if (_cross) _cross->gameObject().SetActive(false);
}

Engine::Routine StripMistakeCross::HideLater() {
    float t = 0;
    while (t < _delay) {
        co_await Engine::NextFrame();
        t += scene().time().DeltaTime();
    }
    // Hides directly, because Hide() would stop the very routine that is running here.
    if (_cross) _cross->gameObject().SetActive(false);
}

}  // namespace Assets::Scripts::Helpers::InputServices
