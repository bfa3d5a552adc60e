#pragma once
// The shared step of InterfaceDependencyInjection and CallbackDependencyInjection: a scene component that,
// while enabled, has its RequireUpdate subscribed to every component of its authored list that publishes the
// ISubscribable form TInterface.
//
//  - Subscribe (on enable): for each _invokers entry in order, skip it without a word when it is empty,
//    destroyed or not a TInterface; else record it in _destributors and add (this, RequireUpdate). A
//    publisher listed twice is subscribed twice.
//  - Unsubscribe (on disable, which the engine also does before destroying): remove (this, RequireUpdate)
//    once per recorded subscription, then forget them. A publisher that is going but not yet freed (it may
//    still raise until the frame ends) loses the handler too; one already freed took its list with it.
// So after a disable and an enable this listener is called after the listeners that stayed subscribed, and
// it hears only raises made while it is enabled.
//
// Subclasses override RequireUpdate; one with enable or disable work of its own overrides Subscribe or
// Unsubscribe and runs the base step first. OnEnable and OnDisable belong to this base.

#include <vector>

#include "Corvel/Legacy/Interfaces/ISubscribable.h"
#include "Engine/Component.h"
#include "Engine/Ref.h"

namespace Corvel::DI::detail {

template <class TInterface>
class ComponentListener : public Engine::Component {
public:
    using Packer = typename TInterface::Packer;
    using Handler = typename TInterface::Handler;
    using Result = typename TInterface::Result;

    // Authored
    // The publishers to listen to, in order. Any component may be listed; entries may be empty.
    std::vector<Engine::Ref<Engine::Component>> _invokers;

    // Called inside a publisher's raise, once per subscription. For a request, the answer.
    virtual Result RequireUpdate(const Packer& args) = 0;

    void OnEnable() final { Subscribe(); }
    void OnDisable() final { Unsubscribe(); }

protected:
    virtual void Subscribe() {
        for (const Engine::Ref<Engine::Component>& invoker : _invokers) {
            auto* publisher = dynamic_cast<TInterface*>(invoker.Get());
            if (!publisher) continue;
            _destributors.push_back({publisher, invoker});
            publisher->AddOnTriggered(Self());
        }
    }

    virtual void Unsubscribe() {
        for (const Destributor& d : _destributors)
            if (d.owner.GetUnlessFreed()) d.publisher->RemoveOnTriggered(Self());
        _destributors.clear();
    }

private:
    struct Destributor {
        TInterface* publisher;
        Engine::Ref<Engine::Component> owner;  // says whether `publisher` is still in memory
    };

    Handler Self() { return Handler::template Bind<&ComponentListener::RequireUpdate>(*this); }

    std::vector<Destributor> _destributors;  // one entry per subscription, in subscription order
};

}  // namespace Corvel::DI::detail
