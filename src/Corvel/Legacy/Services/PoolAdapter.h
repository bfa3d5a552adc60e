#pragma once
// The asking side of an object pool (Pool.h): a listener of the game's TEvent announcements that, when it
// needs an object, raises a TPoolEvent request and receives the object as the answer (the last subscribed
// pool's; nothing without a pool or a free object). The subclass decides in RequireUpdate which announcements
// request (_invokingEvents) and which give the objects back (_closingEvents).
//
// A pool subscribes to this adapter when the pool is enabled (it lists the adapter in its _invokers), so an
// adapter must not ask before the scene has booted.

#include <algorithm>
#include <vector>

#include "Corvel/Legacy/DI/InterfaceDependencyInjection.h"
#include "Corvel/Legacy/EventSystems/Publisher.h"

namespace Corvel::Services {

template <class TEvent, class TPoolEvent, class TSender, class TCallback>
class PoolAdapter : public DI::InterfaceDependencyInjection<TEvent, TSender>,
                    public EventSystems::PublisherOf<Interfaces::ISubscribable<TSender, TPoolEvent, TCallback>> {
public:
    using Announcement = EventSystems::ArgPacker<TSender, TEvent>;
    using Request = EventSystems::ArgPacker<TSender, TPoolEvent>;
    using Requests = EventSystems::PublisherOf<Interfaces::ISubscribable<TSender, TPoolEvent, TCallback>>;

    // Authored
    std::vector<TEvent> _invokingEvents;  // announcements on which the subclass requests objects
    std::vector<TEvent> _closingEvents;   // announcements on which it gives them back

    // A pool answers requests.
    [[nodiscard]] bool HasPool() const { return this->OnTriggeredCount() > 0; }

protected:
    [[nodiscard]] bool IsInvoking(TEvent event) const {
        return std::find(_invokingEvents.begin(), _invokingEvents.end(), event) != _invokingEvents.end();
    }
    [[nodiscard]] bool IsClosing(TEvent event) const {
        return std::find(_closingEvents.begin(), _closingEvents.end(), event) != _closingEvents.end();
    }
    // Raises the request; the empty answer without a pool.
    TCallback Ask(const Request& request) const { return this->Requests::RaiseOnTriggered(request); }
};

}  // namespace Corvel::Services
