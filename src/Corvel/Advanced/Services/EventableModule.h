#pragma once
// A connector listener that routes each payload by its event to one of three operations, supplied by a
// subclass: OnInitialized, OnInvoked or OnClosed.
//
//  - On enable (Subscribe) the authored lists, as they stand then, become the action table: one entry per
//    listed event, initializing events first, then invoking, then closing. Disable empties it, so enabling
//    again never routes an event twice.
//  - RequireUpdate runs the first entry for the payload's Event(): an event listed in more than one list goes
//    to the operation of its first listing (initializing, invoking, closing); an event in no list is ignored.
//
// The table's handlers are bound to this component and reach the subclass's overrides.

#include <type_traits>
#include <vector>

#include "Corvel/Advanced/DI/DependencyInjection.h"
#include "Corvel/Advanced/Interfaces/ConnectorInterfaces.h"
#include "Corvel/Legacy/Interfaces/FrameworkInterfaces.h"
#include "Corvel/Legacy/Services/ActionLibrary.h"

namespace Corvel::Services {

template <class TEvent, class TPack, class TConnector>
class EventableModule : public DI::DependencyInjectionSO<TPack, TConnector>,
                        public Interfaces::IInitializable<TEvent>,
                        public Interfaces::IInvokable<TEvent>,
                        public Interfaces::ICloseable<TEvent> {
    static_assert(std::is_base_of_v<Interfaces::IEventable<TEvent>, TPack>, "the module's payload names its event");

public:
    using Action = typename ActionLibrary<TEvent, TPack>::Handler;

    // Authored
    std::vector<TEvent> _initializingEvents;  // routed to OnInitialized
    std::vector<TEvent> _invokingEvents;      // routed to OnInvoked
    std::vector<TEvent> _closingEvents;       // routed to OnClosed

    [[nodiscard]] const std::vector<TEvent>& InitializingEvents() const override { return _initializingEvents; }
    void SetInitializingEvents(std::vector<TEvent> events) override { _initializingEvents = std::move(events); }
    [[nodiscard]] const std::vector<TEvent>& InvokingEvents() const override { return _invokingEvents; }
    void SetInvokingEvents(std::vector<TEvent> events) override { _invokingEvents = std::move(events); }
    [[nodiscard]] const std::vector<TEvent>& ClosingEvents() const override { return _closingEvents; }
    void SetClosingEvents(std::vector<TEvent> events) override { _closingEvents = std::move(events); }

    // The event-to-operation table: empty while disabled.
    [[nodiscard]] const ActionLibrary<TEvent, TPack>& Actions() const { return _actions; }

protected:
    void Subscribe() override {
        DI::DependencyInjectionSO<TPack, TConnector>::Subscribe();
        for (TEvent event : _initializingEvents) _actions.Add(event, Action::template Bind<&EventableModule::OnInitialized>(*this));
        for (TEvent event : _invokingEvents) _actions.Add(event, Action::template Bind<&EventableModule::OnInvoked>(*this));
        for (TEvent event : _closingEvents) _actions.Add(event, Action::template Bind<&EventableModule::OnClosed>(*this));
    }
    void Unsubscribe() override {
        DI::DependencyInjectionSO<TPack, TConnector>::Unsubscribe();
        _actions.Clear();
    }
    void RequireUpdate(const TPack& args) override {
        const ActionBucket<TEvent, TPack>* entry = _actions.Item(args.Event());
        if (!entry || !entry->Action) return;
        const Action action = entry->Action;  // the operation may disable this module, which empties the table
        action(args);
    }

    virtual void OnInitialized(const TPack& args) = 0;
    virtual void OnInvoked(const TPack& args) = 0;
    virtual void OnClosed(const TPack& args) = 0;

private:
    ActionLibrary<TEvent, TPack> _actions;
};

}  // namespace Corvel::Services
