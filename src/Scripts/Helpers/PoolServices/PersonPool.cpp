/*
 * Lends hero models and takes them back, choosing the action by the request's event. A model found
 * by the inherited lookups passes through HandOut, which notes it in the in-use list, activates it
 * and announces it. ClearInUse works from that same list, so only models noted there are reset.
 */
#include "Scripts/Helpers/PoolServices/PersonPool.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Scene.h"
#include "Engine/Tween/TweenRunner.h"

namespace Assets::Scripts::Helpers::PoolServices {

Engine::Transform* PersonPool::RequireUpdate(const Request& args) {
    switch (args.Event) {
        case PoolEvents::OnRandomElementRequired:
            return HandOut(TryGetRandomObject(), args);
        case PoolEvents::OnObjectRequired:
            // Checked before the lookup, which could otherwise answer an unknown hero with some
            // free model.
            if (!_poolLibrary.Has(args.Person)) return nullptr;
            return HandOut(TryGetObject(args.Person), args);
        case PoolEvents::OnPoolIndexCleared:
            ClearInUse();
            return nullptr;
        default:
            return nullptr;
    }
}

Engine::Transform* PersonPool::HandOut(Engine::Transform* candidate, const Request& args) {
    if (!candidate) return nullptr;
    // Noted and activated before the announcement, so a listener finds the hero already taken and
    // visible.
    _inUse.emplace_back(candidate);
    candidate->gameObject().SetActive(true);
    if (HandOuts::OnTriggeredCount() > 0) {
        HandOuts::Packer announcement;
        announcement.Event = args.Event;
        announcement.Sender = candidate;
        announcement.RotationType = args.RotationType;
        HandOuts::RaiseOnTriggered(announcement);
    }
    return candidate;
}

void PersonPool::ClearInUse() {
    // Taken out first: a hero that a handler below would hand out again belongs to the next round of requests.
    std::vector<Engine::Ref<Engine::Transform>> returning;
    returning.swap(_inUse);
    for (const Engine::Ref<Engine::Transform>& ref : returning) {
        Engine::Transform* hero = ref.Get();
        // A model destroyed while it was out is simply dropped from the list.
        if (!hero) continue;
        scene().tweens().Kill(*hero);  // a returning hero keeps no shake or move of its last stage
        hero->gameObject().SetActive(false);
        if (_pool) {
            // Reparenting keeps the world placement, so the position has to be set separately, and
            // the local scale is set only after the parent has changed.
            hero->SetParent(_pool, true);
            hero->SetPosition(_pool->position());
        }
        hero->SetLocalScale(_defaultScale);
        if (auto* animator = hero->gameObject().GetComponentInChildren<Engine::Animator>(true))
            animator->SetController(_defaultAnimatorController);
    }
}

}  // namespace Assets::Scripts::Helpers::PoolServices
