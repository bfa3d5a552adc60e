/*
 * Turns announcements into bubbles borrowed from a pool and keeps each letter in play until
 * closing. An invoking announcement starts a routine that draws from _lettersInUse and launches
 * bubbles; from then on the burst callback drives each replacement. _models follows which bubbles
 * are out, so that closing and destruction can unsubscribe from them.
 */
#include "Scripts/Models/Bubbles/BubbleGenerator.h"

#include <algorithm>

#include "Engine/Scene.h"
#include "Scripts/Managers/AudioManager.h"

namespace Assets::Scripts::Models {

using Corvel::Services::PoolEvents;

void BubbleGenerator::RequireUpdate(const Announcement& args) {
    if (IsInvoking(args.Event) && !args.Sequence.empty()) {
        _sequence = args.Sequence;
        StartRoutine(Generation(_sequence));
    }
    if (IsClosing(args.Event)) {
        // Stopped first, so no routine launches another bubble after the cleanup.
        StopAllRoutines();
        for (BubbleModel* bubble : Models()) {
            bubble->OnBubbleBursted.Remove<&BubbleGenerator::OnBubbleCallbackRequired>(this);
            bubble->DisableBubble();
        }
        _lettersInUse.clear();
        _models.clear();
        Request clear;
        clear.Event = PoolEvents::OnPoolIndexCleared;
        (void)Ask(clear);
    }
}

BubbleModel* BubbleGenerator::RequestBubble() {
    Request request;
    request.Event = PoolEvents::OnObjectRequired;
    request.FinishTransform = _spawnTransform;
    return Ask(request);
}

Engine::Routine BubbleGenerator::Generation(std::u16string text) {
    // Appended, since an earlier generation may still be drawing from the same string.
    _lettersInUse += text;
    while (!_lettersInUse.empty()) {
        // A position is drawn, not a distinct letter, so repeats count: in "aab" the letter a
        // comes up two times in three.
        const char16_t c = _lettersInUse[static_cast<std::size_t>(scene().random().Range(0, static_cast<int>(_lettersInUse.size())))];
        BubbleModel* bubble = RequestBubble();
        if (!bubble) co_return;  // the pool is out of bubbles: the rest get none
        _models.emplace_back(bubble);
        // The index is the place among the letters still waiting: once a has left "abc", b is at
        // 0.
        const std::size_t first = _lettersInUse.find(c);
        LaunchBubble(*bubble, c, static_cast<int>(first));
        _lettersInUse.erase(first, 1);
        co_await Engine::Seconds(_generationTime);
    }
}

void BubbleGenerator::LaunchBubble(BubbleModel& bubble, char16_t letter, int index) {
    bubble.Letter(letter);
    bubble.Index = index;
    bubble.OnBubbleBursted.Add<&BubbleGenerator::OnBubbleCallbackRequired>(this);
    if (_spawnTransform) bubble.EnableBubble(*_spawnTransform);
}

void BubbleGenerator::OnBubbleCallbackRequired(BubbleModel& bubble) {
    if (_audioManager) _audioManager->PlayRandomBubbleBlowSound();
    bubble.OnBubbleBursted.Remove<&BubbleGenerator::OnBubbleCallbackRequired>(this);
    const char16_t letter = bubble.Letter();
    const int index = bubble.Index;
    // Given back before a replacement is asked for, so a pool with all its bubbles out can answer
    // with this one.
    Request returned;
    returned.Event = PoolEvents::OnObjectReturned;
    returned.Bubble = &bubble;
    (void)Ask(returned);
    BubbleModel* next = RequestBubble();
    auto it = std::find_if(_models.begin(), _models.end(), [&](const Engine::Ref<BubbleModel>& r) { return r.Get() == &bubble; });
    // The replacement takes over the old slot, which keeps the launch order; without one the slot
    // goes.
    if (next) {
        if (it != _models.end()) *it = Engine::Ref<BubbleModel>(next);
    } else if (it != _models.end()) {
        _models.erase(it);
    }
    // Must come before the launch: the pool may have handed out this very bubble again, and
    // disabling it afterwards would stop the new launch.
    bubble.DisableBubble();
    if (next) LaunchBubble(*next, letter, index);
}

// Builds a new list without the bubbles that no longer exist, so callers may change _models while
// walking it.
std::vector<BubbleModel*> BubbleGenerator::Models() const {
    std::vector<BubbleModel*> out;
    for (const Engine::Ref<BubbleModel>& r : _models)
        if (BubbleModel* b = r.Get()) out.push_back(b);
    return out;
}

void BubbleGenerator::OnDestroy() {
    // The bubbles may outlive the generator: they must not call it afterwards.
    for (BubbleModel* bubble : Models()) bubble->OnBubbleBursted.Remove<&BubbleGenerator::OnBubbleCallbackRequired>(this);
    _models.clear();
}

}  // namespace Assets::Scripts::Models
