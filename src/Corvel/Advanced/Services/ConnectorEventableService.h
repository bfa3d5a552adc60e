#pragma once
// The connector path's eventable service: a connector listener that carries an editor library keyed by its
// event type. The subclass's RequireUpdate looks the payload's event up and applies that entry, as
// EventableService does for publishers (an event without an entry is ignored; of two entries the first wins).

#include <type_traits>

#include "Corvel/Advanced/DI/DependencyInjection.h"
#include "Corvel/Legacy/Interfaces/FrameworkInterfaces.h"
#include "Corvel/Legacy/Interfaces/IContainable.h"

namespace Corvel::Services {

template <class TEvent, class TPack, class TBucket, class TLibrary, class TConnector>
class ConnectorEventableService : public DI::DependencyInjectionSO<TPack, TConnector>,
                                  public Interfaces::IServable<TEvent, TBucket, TLibrary> {
    static_assert(std::is_base_of_v<Interfaces::IInclusable<TEvent>, TBucket>, "an entry is keyed by the event");
    static_assert(std::is_base_of_v<Interfaces::IContainable<TEvent, TBucket>, TLibrary>, "the library holds the entries");

public:
    // Authored
    TLibrary _serviceLibrary;  // the entries, one per handled event

    [[nodiscard]] TLibrary* ServiceLibrary() const override { return const_cast<TLibrary*>(&_serviceLibrary); }
    void SetServiceLibrary(TLibrary* library) override {
        if (library) _serviceLibrary = *library;
    }
};

}  // namespace Corvel::Services
