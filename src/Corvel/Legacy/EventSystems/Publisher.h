#pragma once
// The ready-made implementation of a publisher interface.
//
//  - Publisher<...> takes the parameters of the ISubscribable form it publishes:
//      class GameManager : public Engine::Component, public Corvel::EventSystems::Publisher<GameManagerEvents> {
//          void Announce(GameManagerEvents e) { Packer a; a.Event = e; a.Sender = this; RaiseOnTriggered(a); }
//      };
//  - PublisherOf<TInterface> implements the OnTriggered operations of an interface that extends an
//    ISubscribable form (IMarkable<TEvent> for a racer); the class then adds the interface's other members.
//
// The handler list starts empty and lives as long as the publisher; only removal takes handlers out.
// A class that publishes two forms derives from two publishers and names the one it means
// (this->Publisher<InputData, InputEvent>::RaiseOnTriggered(args)), since both declare the same names.

#include <cstddef>

#include "Corvel/Legacy/EventSystems/HandlerList.h"
#include "Corvel/Legacy/Interfaces/ISubscribable.h"

namespace Corvel::EventSystems {

template <class TInterface>
class PublisherOf : public TInterface {
public:
    using Packer = typename TInterface::Packer;
    using Handler = typename TInterface::Handler;
    using Result = typename TInterface::Result;

    void AddOnTriggered(const Handler& handler) final { _onTriggered.Add(handler); }
    void RemoveOnTriggered(const Handler& handler) final { _onTriggered.Remove(handler); }
    void RemoveAllOnTriggered(TargetId target) final { _onTriggered.RemoveAll(target); }

    [[nodiscard]] std::size_t OnTriggeredCount() const { return _onTriggered.Count(); }

protected:
    // Delivers `args` to the handlers (HandlerList.h). For a request, the last handler's answer.
    Result RaiseOnTriggered(const Packer& args) const { return _onTriggered.Invoke(args); }

private:
    HandlerList<Result(const Packer&)> _onTriggered;
};

template <class... Ts>
class Publisher : public PublisherOf<Interfaces::ISubscribable<Ts...>> {};

}  // namespace Corvel::EventSystems
