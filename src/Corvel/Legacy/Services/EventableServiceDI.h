#pragma once
// An eventable service that hears channel assets instead of publishers: the listener base of channels
// (ScriptableDependencyInjection) with an authored library keyed by its event type. The same lookup rule as
// EventableService: an event without an entry is ignored, and of two entries for one event the first wins.

#include "Corvel/Legacy/DI/ScriptableDependencyInjection.h"
#include "Corvel/Legacy/Interfaces/FrameworkInterfaces.h"

namespace Corvel::Services {

template <class TSender, class TEvent, class TBucket, class TLibrary, class TDI>
class EventableServiceDI : public DI::ScriptableDependencyInjection<TEvent, TSender, TDI>,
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
