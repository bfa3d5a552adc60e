#pragma once
// An eventable service: a listener with an authored library keyed by its event type, whose entries say what
// to do for each event. A subclass's RequireUpdate looks the event up and applies the entry it finds; an
// event without an entry is ignored without a word.
//
// One template with a defaulted sender serves both the <TEvent, TBucket, TLibrary> and the
// <TEvent, TBucket, TLibrary, TSender> forms.

#include "Corvel/Legacy/DI/InterfaceDependencyInjection.h"
#include "Corvel/Legacy/Interfaces/FrameworkInterfaces.h"

namespace Corvel::Services {

template <class TEvent, class TBucket, class TLibrary, class TSender = Engine::Component*>
class EventableService : public DI::InterfaceDependencyInjection<TEvent, TSender>,
                         public Interfaces::IServable<TEvent, TBucket, TLibrary> {
public:
    // Authored
    TLibrary _serviceLibrary;

    [[nodiscard]] TLibrary* ServiceLibrary() const override { return const_cast<TLibrary*>(&_serviceLibrary); }
    void SetServiceLibrary(TLibrary* library) override {
        if (library) _serviceLibrary = *library;
    }
};

}  // namespace Corvel::Services
