/*
 * Answers the generator's requests by lending bubbles from a fixed list and recording them in
 * _inUse. A bubble counts as free when it is absent from that record, so lending adds to it and
 * returning removes from it. Only the two lending events give a bubble back to the caller.
 */
#include "Scripts/Models/Bubbles/BubblePool.h"

#include <algorithm>

namespace Assets::Scripts::Models {

using Corvel::Services::PoolEvents;

BubbleModel* BubblePool::TryGetRandomObject() {
    for (BubbleModel* bubble : _bubbleModels)
        if (bubble && !bubble->IsDestroyed() && !IsInUse(bubble)) return bubble;
    return nullptr;
}

BubbleModel* BubblePool::RequireUpdate(const Request& args) {
    switch (args.Event) {
        case PoolEvents::OnObjectRequired:
        case PoolEvents::OnRandomElementRequired: {
            BubbleModel* bubble = TryGetRandomObject();
            if (!bubble) return nullptr;
            bubble->gameObject().SetActive(true);
            _inUse.emplace_back(bubble);
            return bubble;
        }
        case PoolEvents::OnPoolIndexCleared:
            ResetBubbles();
            return nullptr;
        case PoolEvents::OnObjectReturned: {
            auto it = std::find_if(_inUse.begin(), _inUse.end(), [&](const Engine::Ref<BubbleModel>& r) { return r.Get() == args.Bubble; });
            // A bubble that is not out, such as one returned twice, is ignored.
            if (it == _inUse.end()) return nullptr;
            _inUse.erase(it);
            ResetBubble(*args.Bubble);
            return nullptr;
        }
        default:
            return nullptr;
    }
}

void BubblePool::ResetBubbles() {
    // Bubbles destroyed while out are skipped, and the record is emptied only after the walk.
    for (const Engine::Ref<BubbleModel>& r : _inUse)
        if (BubbleModel* b = r.Get()) ResetBubble(*b);
    _inUse.clear();
}

void BubblePool::ResetBubble(BubbleModel& bubble) {
    bubble.gameObject().SetActive(false);
    // Without a holder the bubble is only deactivated and stays where it is.
    if (!_pool) return;
    bubble.transform().SetParent(_pool, true);
    bubble.transform().SetPosition(_pool->position());
}

}  // namespace Assets::Scripts::Models
