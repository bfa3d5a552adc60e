#pragma once
// Relays of the connector path: components that hold a connector to pass events on.
//
//   Annunciator<TConnector>                      holds one connector (_connector) and does nothing else
//   RelayAnnunciator<TConnectorIN, TConnectorOUT, TPack>
//                                                listens to the input connectors of its _invokers and holds the
//                                                output connector; a subclass's RequireUpdate decides what it
//                                                passes on
//   DualAnnunciator<TConnector, TPack>           a relay whose input and output are of one connector type
//
// Connectors are assets that outlive the scene; the relays point at them and own nothing.

#include <type_traits>

#include "Corvel/Advanced/DI/Connector.h"
#include "Corvel/Advanced/DI/DependencyInjection.h"
#include "Corvel/Advanced/Interfaces/ConnectorInterfaces.h"
#include "Engine/Component.h"

namespace Corvel::DI {

// Events of the connector path that nothing reads.
enum class AnnunciationEvents : int {
    OnSetupStateLoaded = 0,
    OnStartStateLoaded = 1,
    OnExitStateLoaded = 2,
};

template <class TConnector>
class Annunciator : public Engine::Component, public Interfaces::IInjectable<TConnector> {
    static_assert(std::is_base_of_v<DI::Connector, TConnector>, "an annunciator holds a connector");

public:
    // Authored
    TConnector* _connector = nullptr;

    [[nodiscard]] TConnector* Connector() const override { return _connector; }
    void SetConnector(TConnector* connector) override { _connector = connector; }

protected:
    Annunciator() = default;
};

template <class TConnectorIN, class TConnectorOUT, class TPack>
class RelayAnnunciator : public DependencyInjectionSO<TPack, TConnectorIN>, public Interfaces::IInjectable<TConnectorOUT> {
    static_assert(std::is_base_of_v<DI::Connector, TConnectorIN> && std::is_base_of_v<DI::Connector, TConnectorOUT>,
                  "a relay listens to connectors and passes on to a connector");

public:
    // Authored
    TConnectorOUT* _connector = nullptr;  // where the relay passes on to; not owned

    [[nodiscard]] TConnectorOUT* Connector() const override { return _connector; }
    void SetConnector(TConnectorOUT* connector) override { _connector = connector; }
};

template <class TConnector, class TPack>
class DualAnnunciator : public RelayAnnunciator<TConnector, TConnector, TPack> {};

}  // namespace Corvel::DI
