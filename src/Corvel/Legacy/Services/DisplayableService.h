#pragma once
// Cell-list services: a scene component that keeps a row of UI cells in step with the game's events.
//
//  - Three authored event lists: those that build the cells (Initialize), update them (Invoke) and reset them
//    (Close). On each enable (Subscribe) the lists, as they stand then, become an action table: one entry per
//    listed event occurrence, initializing first, then invoking, then closing. Disable empties the table, so
//    repeated enabling never accumulates entries; a list replaced while enabled counts from the next enable.
//  - A subclass's RequireUpdate dispatches through the table (Dispatch): the first entry for the event wins,
//    so an event listed to initialize and to close runs Initialize only.
//  - The cell table (_displayableCellLibrary) is the subclass's: only its Initialize and Close change it;
//    enabling and disabling leave it and the cells alone.
//
// Stable services work on cells placed beforehand and listed by a UIContainer; dynamic ones instantiate
// _cellPrefab under a transform. The channel-wired family (…DI) carries only the container and the cell table.
// Containers and cells belong to the scene; the service only points at them.

#include <type_traits>
#include <utility>
#include <vector>

#include "Corvel/Legacy/DI/InterfaceDependencyInjection.h"
#include "Corvel/Legacy/DI/ScriptableDependencyInjection.h"
#include "Corvel/Legacy/Displayables/DisplayableCell.h"
#include "Corvel/Legacy/Interfaces/FrameworkInterfaces.h"
#include "Corvel/Legacy/Services/ActionLibrary.h"
#include "Engine/Component.h"

namespace Engine {
class Transform;
}  // namespace Engine

namespace Corvel::Services {

// The pre-placed cells of a stable service, in display order. The game's containers are empty subclasses
// bound to one cell type.
template <class TElement>
class UIContainer : public Engine::Component {
public:
    // Authored
    std::vector<TElement*> Elements;
};

template <class TEvent, class THolder, class TCell, class TContainer, class TMarker>
class DisplayableService : public DI::InterfaceDependencyInjection<TEvent>,
                           public Interfaces::IContainerable<TContainer>,
                           public Interfaces::IInitializable<TEvent>,
                           public Interfaces::IInvokable<TEvent>,
                           public Interfaces::ICloseable<TEvent> {
public:
    using Packer = typename DI::InterfaceDependencyInjection<TEvent>::Packer;

    // Authored
    std::vector<TEvent> _initializingEvents;
    std::vector<TEvent> _invokingEvents;
    std::vector<TEvent> _closingEvents;
    TContainer* _container = nullptr;  // the cells' container (stable) or parent transform (dynamic)

    [[nodiscard]] TContainer* Container() const override { return _container; }
    void SetContainer(TContainer* container) override { _container = container; }
    [[nodiscard]] const std::vector<TEvent>& InitializingEvents() const override { return _initializingEvents; }
    void SetInitializingEvents(std::vector<TEvent> events) override { _initializingEvents = std::move(events); }
    [[nodiscard]] const std::vector<TEvent>& InvokingEvents() const override { return _invokingEvents; }
    void SetInvokingEvents(std::vector<TEvent> events) override { _invokingEvents = std::move(events); }
    [[nodiscard]] const std::vector<TEvent>& ClosingEvents() const override { return _closingEvents; }
    void SetClosingEvents(std::vector<TEvent> events) override { _closingEvents = std::move(events); }

    // Called only through the action table, inside a publisher's raise.
    virtual void Initialize(const Packer& args) = 0;
    virtual void Invoke(const Packer& args) = 0;
    virtual void Close(const Packer& args) = 0;

    // The event-to-operation table as it stands (empty while disabled).
    [[nodiscard]] const ActionLibrary<TEvent>& Actions() const { return _actions; }

protected:
    void Subscribe() override {
        DI::InterfaceDependencyInjection<TEvent>::Subscribe();
        using Handler = typename ActionBucket<TEvent>::Handler;
        for (TEvent e : _initializingEvents) _actions.Add(e, Handler::template Bind<&DisplayableService::Initialize>(*this));
        for (TEvent e : _invokingEvents) _actions.Add(e, Handler::template Bind<&DisplayableService::Invoke>(*this));
        for (TEvent e : _closingEvents) _actions.Add(e, Handler::template Bind<&DisplayableService::Close>(*this));
    }
    void Unsubscribe() override {
        DI::InterfaceDependencyInjection<TEvent>::Unsubscribe();
        _actions.Clear();
    }
    // The dispatch every subclass's RequireUpdate runs: the bound operation of the event, or nothing.
    void Dispatch(const Packer& args) { _actions.Dispatch(args); }

    Displayables::DisplayableCellLibrary<THolder, TCell, TMarker> _displayableCellLibrary;
    Engine::Transform* _finishTransform = nullptr;  // for subclasses that measure from the race's finish
    ActionLibrary<TEvent> _actions;
};

template <class TEvent, class THolder, class TCell, class TContainer, class TMarker>
class StableDisplayableService : public DisplayableService<TEvent, THolder, TCell, TContainer, TMarker> {
    static_assert(std::is_base_of_v<UIContainer<TCell>, TContainer>, "a stable service works on pre-placed cells");
};

template <class TEvent, class THolder, class TCell, class TMarker>
class DynamicDisplayableService : public DisplayableService<TEvent, THolder, TCell, Engine::Transform, TMarker> {
public:
    // Authored
    TCell* _cellPrefab = nullptr;  // the template cell instantiated once per shown holder
};

// --- The channel-wired family (no game service derives from it) ------------------------------------------

template <class TEvent, class THolder, class TCell, class TContainer, class TMarker, class TConnector,
          class TSender = Engine::Component*>
class DisplayableServiceDI : public DI::ScriptableDependencyInjection<TEvent, TSender, TConnector> {
public:
    // Authored
    TContainer* _container = nullptr;

    [[nodiscard]] TContainer* Container() const { return _container; }
    void SetContainer(TContainer* container) { _container = container; }

protected:
    Displayables::DisplayableCellLibrary<THolder, TCell, TMarker> _displayableCellLibrary;
};

template <class TEvent, class THolder, class TCell, class TContainer, class TMarker, class TConnector,
          class TSender = Engine::Component*>
class StableDisplayableServiceDI
    : public DisplayableServiceDI<TEvent, THolder, TCell, TContainer, TMarker, TConnector, TSender> {
    static_assert(std::is_base_of_v<UIContainer<TCell>, TContainer>, "a stable service works on pre-placed cells");
};

template <class TEvent, class THolder, class TCell, class TMarker, class TConnector, class TSender = Engine::Component*>
class DynamicDisplayableServiceDI
    : public DisplayableServiceDI<TEvent, THolder, TCell, Engine::Transform, TMarker, TConnector, TSender> {
public:
    // Authored
    TCell* _cellPrefab = nullptr;
};

}  // namespace Corvel::Services
