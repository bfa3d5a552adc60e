#include "Scripts/Helpers/InputServices/TypingStrip.h"

#include <algorithm>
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

TypingStripFeed::Span TypingStripFeed::Window(std::u16string_view text, int progress, int visible, int lead) {
    const std::size_t n = text.size();
    if (visible <= 0 || n <= static_cast<std::size_t>(visible)) return {0, n};
    const auto width = static_cast<std::size_t>(visible);
    const std::size_t due = static_cast<std::size_t>(std::clamp(progress, 0, static_cast<int>(n)));
    const std::size_t keep = static_cast<std::size_t>(std::clamp(lead, 0, visible / 2));
    // Start at the beginning of the word that holds the first kept character, so the line moves on by whole
    // words; a word too long for that starts the line at the kept character itself.
    std::size_t first = due > keep ? due - keep : 0;
    std::size_t wordStart = first;
    while (wordStart > 0 && text[wordStart - 1] != u' ') --wordStart;
    first = due - wordStart < width / 2 ? wordStart : first;
    // Near the end the line is filled from the back, still starting at a word.
    if (n - first < width) {
        std::size_t back = n - width;
        while (back < first && back > 0 && text[back - 1] != u' ') ++back;
        first = std::min(first, back);
    }
    std::size_t count = std::min(width, n - first);
    // End after a whole word where one fits, so no word is cut at the right edge.
    if (first + count < n) {
        std::size_t end = first + count;
        while (end > first && text[end] != u' ' && text[end - 1] != u' ') --end;
        if (end > due + 1) count = end - first;
    }
    return {first, count};
}

void TypingStripFeed::Copy(Wordloom::InputSequence& source) {
    if (!_strip) return;
    const std::u16string_view text = source.TextToInput();
    const Span span = Window(text, source.Progress(), _visibleCharacters, _leadCharacters);
    const std::u16string_view shown = text.substr(span.first, span.count);
    const int progress = source.Progress() - static_cast<int>(span.first);
    if (_strip->TextToInput() != shown) _strip->TextToInput(shown);
    if (_strip->Progress() == progress && progress == 0) return;  // TextToInput drew it
    _strip->_progress = progress;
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
