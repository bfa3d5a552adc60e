#pragma once
// An eventable service: a listener (InterfaceDependencyInjection) that carries an editor library keyed by its
// event type, one entry per event it handles. The service's RequireUpdate looks the announced event up and
// applies that entry; an event without an entry is ignored without a word, and of two entries for one event
// only the first is used (the library's lookup).
//
// One template with a defaulted sender serves both the <TEvent, TBucket, TLibrary> form (a scene-component
// sender) and the form with an explicit sender.

#include "Corvel/Legacy/DI/InterfaceDependencyInjection.h"
#include "Corvel/Legacy/Interfaces/FrameworkInterfaces.h"

namespace Corvel::Services {

template <class TEvent, class TBucket, class TLibrary, class TSender = Engine::Component*>
class EventableService : public DI::InterfaceDependencyInjection<TEvent, TSender>,
                         public Interfaces::IServable<TEvent, TBucket, TLibrary> {
public:
    using Announcement = EventSystems::ArgPacker<TSender, TEvent>;

    // Authored
    TLibrary _serviceLibrary;  // the entries, one per handled event

    [[nodiscard]] TLibrary* ServiceLibrary() const override { return const_cast<TLibrary*>(&_serviceLibrary); }
    void SetServiceLibrary(TLibrary* library) override {
        if (library) _serviceLibrary = *library;
    }
};

}  // namespace Corvel::Services
