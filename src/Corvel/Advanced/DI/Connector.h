#pragma once
// The connector path's channel asset: a shared editor data asset that carries any IPackable payload. Any
// holder may raise it (Invoke) and hear it (OnTriggered). Its handler list is not stored with the asset: it is
// empty when the asset is loaded and lives as long as the asset, so a component that listens to it removes
// its handler before it goes (DependencyInjection does so when disabled).
//
// Delivery follows HandlerList: handlers in subscription order, synchronously, over the list as it was when
// the raise began; a raise with no handler does nothing. Main thread only.

#include <cstddef>

#include "Corvel/Advanced/Interfaces/ConnectorInterfaces.h"
#include "Corvel/Legacy/EventSystems/HandlerList.h"
#include "Engine/Object.h"

namespace Corvel::EventSystems {

// The handler type of the connector path: takes one payload, returns nothing.
template <class TPack>
using GameEvent = Delegate<void(const TPack&)>;

}  // namespace Corvel::EventSystems

namespace Corvel::DI {

class Connector : public Engine::Asset, public Interfaces::ISendible<Interfaces::IPackable> {
public:
    void AddOnTriggered(const Handler& handler) final { _onTriggered.Add(handler); }
    void RemoveOnTriggered(const Handler& handler) final { _onTriggered.Remove(handler); }

    // Delivers `args` to every handler, in subscription order.
    void Invoke(const Interfaces::IPackable& args) const { _onTriggered.Invoke(args); }

    [[nodiscard]] std::size_t OnTriggeredCount() const { return _onTriggered.Count(); }

private:
    EventSystems::HandlerList<void(const Interfaces::IPackable&)> _onTriggered;
};

}  // namespace Corvel::DI
