#pragma once
// Interfaces of the connector-based wiring path (connectors, connector listeners, relays). No game
// component uses that path; the interfaces are here so that it can be built on them.

#include <type_traits>

#include "Corvel/Legacy/EventSystems/Delegate.h"
#include "Corvel/Legacy/Interfaces/FrameworkInterfaces.h"

namespace Corvel::Interfaces {

// Marks a connector payload.
class IPackable : public InterfaceBase {};

// A connector payload that names its event.
template <class TEvent>
class IEventable : public IPackable {
    static_assert(std::is_enum_v<TEvent>, "an event is an enumeration value");

public:
    [[nodiscard]] virtual TEvent Event() const = 0;
    virtual void SetEvent(TEvent event) = 0;
};

// A sender of connector payloads: its event OnTriggered, whose handlers take one TPack.
template <class TPack>
class ISendible : public InterfaceBase {
public:
    using Handler = EventSystems::Delegate<void(const TPack&)>;
    virtual void AddOnTriggered(const Handler& handler) = 0;
    virtual void RemoveOnTriggered(const Handler& handler) = 0;
};

// A component wired to a connector: IInjectable<TConnector>, or IInjectable<TSender, TEvent, TConnector>
// for a connector of that payload. The forms differ in number of parameters, hence one variadic name.
template <class... Ts>
class IInjectable;

template <class TConnector>
class IInjectable<TConnector> : public InterfaceBase {
public:
    [[nodiscard]] virtual TConnector* Connector() const = 0;
    virtual void SetConnector(TConnector* connector) = 0;
};

template <class TSender, class TEvent, class TConnector>
class IInjectable<TSender, TEvent, TConnector> : public IInjectable<TConnector> {};

}  // namespace Corvel::Interfaces
