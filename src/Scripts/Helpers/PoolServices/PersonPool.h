#pragma once
// The hero pool: every hero model of the scene waits, inactive, as a child of one holder and is handed out on
// request (by hero, or any free one) and taken back all at once. Receivers (PersonReceivers.h), the lobby and
// the shop's preview ask it; it answers whichever of them its _invokers name.
//
// After each hand-out it announces the hero (Sender = the hero's transform, Event = the request's event,
// RotationType = the request's) to the listeners of its second publisher form (the shop's preview rotator).
// A handed-out hero becomes free again only through OnPoolIndexCleared: inactive under the holder, at the
// holder's position, with the default scale and animation controller, and none of its tweens left running.

#include "Corvel/Legacy/EventSystems/Publisher.h"
#include "Corvel/Legacy/Services/Pool.h"
#include "Corvel/Legacy/Services/PoolEvents.h"
#include "Engine/Math.h"
#include "Scripts/Enum/PersonType.h"

namespace Engine {
class AnimatorController;
}

namespace Assets::Scripts::Helpers::PoolServices {

using Corvel::Services::PoolEvents;

// One hero's models: its own and, while that is out, substitutes in order of preference.
class HumanBucket : public Corvel::Services::PoolBucket<Enum::PersonType, Engine::Transform> {};
class HumanLibrary : public Corvel::Services::PoolLibrary<Enum::PersonType, HumanBucket, Engine::Transform> {};

class PersonPool
    : public Corvel::Services::SeparatedPool<Enum::PersonType, HumanBucket, HumanLibrary, PoolEvents, Engine::Transform>,
      public Corvel::EventSystems::Publisher<Engine::Transform*, PoolEvents> {
public:
    using HandOuts = Corvel::EventSystems::Publisher<Engine::Transform*, PoolEvents>;
    using Request = Corvel::EventSystems::ArgPacker<Engine::Component*, PoolEvents>;

    // Authored
    Engine::AnimatorController* _defaultAnimatorController = nullptr;  // given back to every returning hero
    Engine::Vector3 _defaultScale{4.5f, 4.5f, 4.5f};                   // local scale of every returning hero

    // OnRandomElementRequired: any free hero. OnObjectRequired: the hero's own model, an extra, or any free
    // one; nothing for a hero without an entry. OnPoolIndexCleared: every hero back, answered with nothing.
    // Anything else: nothing.
    Engine::Transform* RequireUpdate(const Request& args) override;

private:
    Engine::Transform* HandOut(Engine::Transform* candidate, const Request& args);
    void ClearInUse();
};

}  // namespace Assets::Scripts::Helpers::PoolServices
