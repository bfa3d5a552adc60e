/*
 * Keeps one time stamp per counted keystroke in a ring buffer and turns the number of stamps into
 * a smoothed rate. The manager's events add stamps at the tail, Update drops expired ones from the
 * head, and KPM reads only the count, so it relies on Update for an up-to-date window.
 */
#include "Wordloom/Scripts/Util/InputSequenceWPM.h"

#include "Engine/Scene.h"
#include "Wordloom/Scripts/Text/InputSequenceManager.h"
#include "Wordloom/Scripts/Util/SmoothDamp.h"
#include "Wordloom/Scripts/Util/TypingContext.h"

namespace Wordloom {

// With the 5-second window, 25 stamps give a raw rate of 60 / 5 * 25 = 300, which the smoothed
// value approaches over several reads; WPM then tends to 60.
float InputSequenceWPM::KPM() {
    // A window of no length has no rate (rather than an infinite one).
    const float raw = _wpmTimeWindow > 0 ? (60.0f / _wpmTimeWindow) * static_cast<float>(count_) : 0.0f;
    _smoothKPM = SmoothDamp(_smoothKPM, raw, _kpmVelocity, _smoothTime, scene().time().DeltaTime());
    return _smoothKPM;
}

float InputSequenceWPM::WPM() { return KPM() / 5.0f; }

void InputSequenceWPM::Awake() {
    TypingContext::Attach(scene());
    InputSequenceManager::OnInputAccepted().Add<&InputSequenceWPM::HandleInputAccepted>(this);
    InputSequenceManager::OnInputRejected().Add<&InputSequenceWPM::HandleInputRejected>(this);
}

void InputSequenceWPM::Update() {
    const float now = Now();
    // A stamp exactly one window old stays.
    while (count_ > 0 && now - _wpmTimeQueue[head_] > _wpmTimeWindow) {
        // Stamps are stored in time order, so the loop can stop at the first one still inside the
        // window. The modulo is valid because a positive count implies a non-empty buffer.
        head_ = (head_ + 1) % _wpmTimeQueue.size();
        --count_;
    }
}

void InputSequenceWPM::OnDestroy() {
    InputSequenceManager::OnInputAccepted().RemoveAll(this);
    InputSequenceManager::OnInputRejected().RemoveAll(this);
    TypingContext::Detach(scene());
}

void InputSequenceWPM::HandleInputAccepted() { Enqueue(Now()); }

void InputSequenceWPM::HandleInputRejected() {
    if (_includeRejectedInput) Enqueue(Now());
}

void InputSequenceWPM::Enqueue(float stamp) {
    // Also true for the first keystroke, when both are zero; growing here keeps the modulo below
    // from dividing by zero.
    if (count_ == _wpmTimeQueue.size()) {
        // Full: unroll into a larger buffer, oldest first.
        std::vector<float> grown;
        grown.reserve(_wpmTimeQueue.empty() ? 64 : _wpmTimeQueue.size() * 2);
        for (std::size_t i = 0; i < count_; ++i) grown.push_back(_wpmTimeQueue[(head_ + i) % _wpmTimeQueue.size()]);
        // The ring's length is the vector's size, so the reserved slots must become real elements
        // before they can be indexed.
        grown.resize(grown.capacity());
        _wpmTimeQueue = std::move(grown);
        // The copy put the oldest stamp at index 0. A full ring of 64 with its head at 10 is
        // copied as slots 10 to 63, then 0 to 9, and the new stamp goes to slot 64.
        head_ = 0;
    }
    _wpmTimeQueue[(head_ + count_) % _wpmTimeQueue.size()] = stamp;
    ++count_;
}

float InputSequenceWPM::Now() const { return static_cast<float>(scene().time().TimeSinceStart()); }

}  // namespace Wordloom
