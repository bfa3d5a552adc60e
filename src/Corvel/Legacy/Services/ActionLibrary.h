#pragma once
// Action tables: a run-time library that maps an event to a handler. An owner fills it from its authored
// event lists when it is enabled, empties it when disabled, and routes each payload to the handler of the
// payload's event (Dispatch below). Lookups take the first entry whose key equals, so an event listed twice
// runs the handler of its first listing, once.
//
// One template with a defaulted pack serves both forms: ActionBucket<TEvent> and ActionLibrary<TEvent> take
// the ArgPacker of a scene-component sender; the connector path names its own pack.

#include <utility>

#include "Corvel/Legacy/EventSystems/ArgPacker.h"
#include "Corvel/Legacy/EventSystems/Delegate.h"
#include "Corvel/Legacy/LibS/LinkedLibrary.h"
#include "Corvel/Legacy/LibS/ParametersBucket.h"

namespace Engine {
class Component;
}

namespace Corvel::Services {

template <class TEvent, class TPack = EventSystems::ArgPacker<Engine::Component*, TEvent>>
class ActionBucket : public LibS::ParametersBucket<TEvent> {
public:
    using Handler = EventSystems::Delegate<void(const TPack&)>;

    ActionBucket() = default;
    ActionBucket(TEvent key, Handler action) : Action(std::move(action)) { this->SetKey(key); }

    Handler Action;  // may be empty: the entry then does nothing
};

template <class TEvent, class TPack = EventSystems::ArgPacker<Engine::Component*, TEvent>>
class ActionLibrary : public LibS::LinkedLibrary<TEvent, ActionBucket<TEvent, TPack>> {
public:
    using Handler = typename ActionBucket<TEvent, TPack>::Handler;

    // Appends (key, action) without looking for an entry with the same key: a lookup still finds the first.
    void Add(TEvent key, Handler action) { this->Content().emplace_back(key, std::move(action)); }
    void Clear() { this->Content().clear(); }

    // Runs the action of the first entry for the payload's event, when there is one and it is set.
    // Returns whether an action ran.
    bool Dispatch(const TPack& args) const {
        const ActionBucket<TEvent, TPack>* entry = this->Item(args.Event);
        if (!entry || !entry->Action) return false;
        const Handler action = entry->Action;  // the action may empty the table
        action(args);
        return true;
    }
};

}  // namespace Corvel::Services
