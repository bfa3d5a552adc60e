#pragma once
// A publisher of framework events: its event OnTriggered, to which handlers are added and removed.
//
//   ISubscribable<TSender, TEvent>           announcements: handlers take ArgPacker<TSender, TEvent>
//   ISubscribable<TEvent>                    the same with the sender fixed to a scene component
//                                            (Engine::Component*); it derives from the two-parameter form,
//                                            which is what the listener bases look for
//   ISubscribable<TSender, TEvent, TResult>  requests: handlers return a TResult, the raise answers with
//                                            the last handler's answer, or TResult's empty value
//
// The forms differ in number and meaning of parameters, so ISubscribable is one variadic name with a
// specialisation per form.
//
// Delivery rules are those of HandlerList (append; remove the last equal; raise over the list as it was when
// the raise began). Every call is main-thread only; a handler may add and remove handlers of the publisher
// that is raising, effective from the next raise. A subscriber that the publisher can outlive must remove its
// handlers before it goes (RemoveAllOnTriggered does it in one call).

#include <type_traits>

#include "Corvel/Legacy/EventSystems/LevelEvents.h"

namespace Engine {
class Component;
}  // namespace Engine

namespace Corvel::Interfaces {

namespace detail {
template <class TSender, class TEvent, class TResult>
class Subscribable {
    static_assert(std::is_enum_v<TEvent>, "an event is an enumeration value");

public:
    using Sender = TSender;
    using Event = TEvent;
    using Result = TResult;
    using Packer = EventSystems::ArgPacker<TSender, TEvent>;
    using Handler = EventSystems::Delegate<TResult(const Packer&)>;

    virtual ~Subscribable() = default;

    virtual void AddOnTriggered(const Handler& handler) = 0;
    virtual void RemoveOnTriggered(const Handler& handler) = 0;
    // Removes every handler whose target is `target` (EventSystems::TargetOf(object)).
    virtual void RemoveAllOnTriggered(EventSystems::TargetId target) = 0;

protected:
    Subscribable() = default;
    Subscribable(const Subscribable&) = default;
    Subscribable& operator=(const Subscribable&) = default;
};
}  // namespace detail

template <class... Ts>
class ISubscribable;

template <class TSender, class TEvent>
class ISubscribable<TSender, TEvent> : public detail::Subscribable<TSender, TEvent, void> {};

template <class TEvent>
class ISubscribable<TEvent> : public ISubscribable<Engine::Component*, TEvent> {};

template <class TSender, class TEvent, class TResult>
class ISubscribable<TSender, TEvent, TResult> : public detail::Subscribable<TSender, TEvent, TResult> {
    static_assert(!std::is_void_v<TResult>, "a request has an answer; use the two-parameter form to announce");
};

}  // namespace Corvel::Interfaces
