#pragma once
// The ready-made implementation of an ISubscribable form: derive from Publisher<...> with the same
// parameters as the ISubscribable form you publish, and raise with RaiseOnTriggered.
//
//   class GameManager : public Engine::Component, public Corvel::EventSystems::Publisher<GameManagerEvents> {
//       void Announce(GameManagerEvents e) { ArgPacker<Engine::Component*, GameManagerEvents> a; a.Event = e;
//                                            a.Sender = this; RaiseOnTriggered(a); }
//   };
//
// The handler list starts empty and lives as long as the publisher; only removal takes handlers out.

#include "Corvel/Legacy/EventSystems/HandlerList.h"
#include "Corvel/Legacy/Interfaces/ISubscribable.h"

namespace Corvel::EventSystems {

template <class... Ts>
class Publisher : public Interfaces::ISubscribable<Ts...> {
    using Interface = Interfaces::ISubscribable<Ts...>;

public:
    using Packer = typename Interface::Packer;
    using Handler = typename Interface::Handler;
    using Result = typename Interface::Result;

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

}  // namespace Corvel::EventSystems
