#pragma once
// Hero receivers: when a state announces an event of _invokingEvents, a receiver asks the hero pool
// (PersonPool.h) for heroes and puts each where it belongs; on an event of _closingEvents it asks the pool to
// take every hero back. An event in both lists places the heroes and then returns them all.
//
//   PersinonReceiver<TConditions>   the shared part: the slots, the placement offset, the rotation type sent
//                                   with every request, and OnPersonRequired, which places a handed-out hero
//   PersonReceiver                  the player's chosen hero at fixed points
//
// A slot is skipped when the pool gives nothing, and when the announcement lacks what the slot needs (the
// player record for the chosen hero). Without a pool nothing is requested.

#include <vector>

#include "Corvel/Legacy/Services/PoolAdapter.h"
#include "Corvel/Legacy/Services/PoolEvents.h"
#include "Engine/Animation/Animator.h"
#include "Engine/GameObject.h"
#include "Engine/Math.h"
#include "Engine/Transform.h"
#include "Scripts/Enum/LevelManagerEvents.h"
#include "Scripts/Enum/RotationType.h"

namespace Assets::Scripts::Helpers::PoolServices {

using Corvel::Services::PoolEvents;

template <class TConditions>
class PersinonReceiver
    : public Corvel::Services::PoolAdapter<Enum::LevelManagerEvents, PoolEvents, Engine::Component*, Engine::Transform*> {
public:
    // Authored
    std::vector<TConditions> _conditions;                   // one entry per hero to place
    Engine::Vector3 _offset;                                // added to every placement position
    Enum::RotationType _rotationType = Enum::RotationType::None;  // sent with every request

protected:
    // Gives the hero's animator `animatorController`, moves the hero under `parent` (nullptr: the scene root)
    // keeping its world placement, then sets its world rotation (Euler degrees) and its world position
    // (`position` + _offset).
    void OnPersonRequired(Engine::Transform& person, Engine::AnimatorController* animatorController,
                          Engine::Vector3 position, Engine::Vector3 rotation, Engine::Transform* parent);

    // Asks the pool to take every hero back when `event` is a closing event.
    void ReturnAllOn(Enum::LevelManagerEvents event);
};

template <class TConditions>
void PersinonReceiver<TConditions>::OnPersonRequired(Engine::Transform& person,
                                                     Engine::AnimatorController* animatorController,
                                                     Engine::Vector3 position, Engine::Vector3 rotation,
                                                     Engine::Transform* parent) {
    if (auto* animator = person.gameObject().GetComponentInChildren<Engine::Animator>(true))
        animator->SetController(animatorController);
    person.SetParent(parent, true);
    person.SetRotation(Engine::Quaternion::Euler(rotation));
    person.SetPosition(position + _offset);
}

template <class TConditions>
void PersinonReceiver<TConditions>::ReturnAllOn(Enum::LevelManagerEvents event) {
    if (!this->IsClosing(event) || !this->HasPool()) return;
    Request request;
    request.Event = PoolEvents::OnPoolIndexCleared;
    (void)this->Ask(request);
}

// Places the player's chosen hero (the record's ActualSkin) at each condition point, keeping the hero's own
// rotation.
class PersonReceiver final : public PersinonReceiver<Engine::Transform*> {
public:
    // Authored
    Engine::AnimatorController* _animatorController = nullptr;  // given to every placed hero
    PoolEvents _requestingEvent = PoolEvents::OnObjectRequired;

    void RequireUpdate(const Announcement& args) override;
};

}  // namespace Assets::Scripts::Helpers::PoolServices
