#pragma once
// Cell-list services over pre-placed cells: three authored lists of events build, update and reset the
// cells; on each enable the lists are turned into an action table (event -> Initialize, Invoke or Close),
// emptied again on disable. The first listing of an event wins. A subclass's RequireUpdate dispatches
// through the table (Dispatch).

#include <vector>

#include "Corvel/Legacy/DI/InterfaceDependencyInjection.h"
#include "Corvel/Legacy/Displayables/DisplayableCell.h"
#include "Corvel/Legacy/EventSystems/Delegate.h"
#include "Corvel/Legacy/LibS/LinkedLibrary.h"
#include "Corvel/Legacy/LibS/ParametersBucket.h"
#include "Engine/Component.h"

namespace Engine {
class Transform;
}  // namespace Engine

namespace Corvel::Services {

// One row of an action table.
template <class TEvent>
class ActionBucket : public LibS::ParametersBucket<TEvent> {
public:
    using Handler = EventSystems::Delegate<void(const EventSystems::ArgPacker<Engine::Component*, TEvent>&)>;
    ActionBucket() = default;
    ActionBucket(TEvent key, Handler action) : Action(action) { this->SetKey(key); }
    Handler Action;
};

template <class TEvent>
class ActionLibrary : public LibS::LinkedLibrary<TEvent, ActionBucket<TEvent>> {};

// The pre-placed cells of a stable service, in display order.
template <class TElement>
class UIContainer : public Engine::Component {
public:
    // Authored
    std::vector<TElement*> Elements;
};

template <class TEvent, class THolder, class TCell, class TContainer, class TMarker>
class DisplayableService : public DI::InterfaceDependencyInjection<TEvent> {
public:
    using Packer = typename DI::InterfaceDependencyInjection<TEvent>::Packer;

    // Authored
    std::vector<TEvent> _initializingEvents;
    std::vector<TEvent> _invokingEvents;
    std::vector<TEvent> _closingEvents;
    TContainer* _container = nullptr;

    [[nodiscard]] TContainer* Container() const { return _container; }
    void SetContainer(TContainer* container) { _container = container; }

    virtual void Initialize(const Packer& args) = 0;
    virtual void Invoke(const Packer& args) = 0;
    virtual void Close(const Packer& args) = 0;

protected:
    void Subscribe() override {
        DI::InterfaceDependencyInjection<TEvent>::Subscribe();
        using Handler = typename ActionBucket<TEvent>::Handler;
        for (TEvent e : _initializingEvents)
            _actions.Content().emplace_back(e, Handler::template Bind<&DisplayableService::Initialize>(*this));
        for (TEvent e : _invokingEvents)
            _actions.Content().emplace_back(e, Handler::template Bind<&DisplayableService::Invoke>(*this));
        for (TEvent e : _closingEvents)
            _actions.Content().emplace_back(e, Handler::template Bind<&DisplayableService::Close>(*this));
    }
    void Unsubscribe() override {
        DI::InterfaceDependencyInjection<TEvent>::Unsubscribe();
        _actions.Content().clear();
    }
    void Dispatch(const Packer& args) {
        const ActionBucket<TEvent>* entry = _actions.Item(args.Event);
        if (entry && entry->Action) entry->Action(args);
    }

    Displayables::DisplayableCellLibrary<THolder, TCell, TMarker> _displayableCellLibrary;
    Engine::Transform* _finishTransform = nullptr;
    ActionLibrary<TEvent> _actions;
};

template <class TEvent, class THolder, class TCell, class TContainer, class TMarker>
class StableDisplayableService : public DisplayableService<TEvent, THolder, TCell, TContainer, TMarker> {
    static_assert(std::is_base_of_v<UIContainer<TCell>, TContainer>, "a stable service works on pre-placed cells");
};

}  // namespace Corvel::Services
