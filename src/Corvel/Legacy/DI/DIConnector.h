#pragma once
// A channel asset: a shared editor data asset that any holder may raise (Invoke) and hear (OnTriggered).
// Its handler list is not stored data: it is empty when the asset is loaded and lives as long as the asset,
// independent of the scene components that use it. Because a channel outlives the components that listen
// to it, every component listener removes its handlers before it goes (the listener bases do so when
// disabled).

#include "Corvel/Legacy/EventSystems/Publisher.h"
#include "Engine/Object.h"

namespace Corvel::DI {

template <class TParsel, class TEvent>
class DIConnector : public Engine::Asset, public EventSystems::Publisher<TParsel, TEvent> {
public:
    using Packer = EventSystems::ArgPacker<TParsel, TEvent>;

    // Delivers `parsel` to every handler in subscription order, synchronously; no handler: nothing happens.
    void Invoke(const Packer& parsel) const { this->RaiseOnTriggered(parsel); }
};

}  // namespace Corvel::DI
