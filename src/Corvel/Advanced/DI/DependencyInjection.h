#pragma once
// The connector path's listener base: a scene component that, while enabled, has its Convert handler in every
// connector of its authored list, and hands each payload on to RequireUpdate as a TPack.
//
//  - Subscribe (on enable): for each _invokers entry in order, add (this, Convert). A connector listed twice
//    is subscribed twice. An empty entry is skipped.
//  - Unsubscribe (on disable, which the engine also does before destroying): for each entry in order, remove
//    (this, Convert) once. It keeps no record of its own, so a list changed while enabled is undone as it
//    stands then; change it while disabled.
//  - Convert: a payload that is not a TPack is a wiring mistake; it is dropped with a warning, so one wrong
//    raise never reaches RequireUpdate as the wrong type.
// So after a disable and an enable this listener is called after the listeners that stayed subscribed.
//
// DependencyInjectionSO<TPack, TDI> is the same base with the parameters the other way round; the module, the
// connector-bound service and the relays derive from it. Connectors are assets that outlive the scene, so the
// list holds plain pointers.

#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "Corvel/Advanced/Interfaces/ConnectorInterfaces.h"
#include "Engine/Component.h"
#include "Engine/Log.h"

namespace Corvel::DI {

template <class TSubscriber, class TPack>
class DependencyInjection : public Engine::Component {
    static_assert(std::is_base_of_v<Interfaces::ISendible<Interfaces::IPackable>, TSubscriber>,
                  "a connector listener listens to senders of IPackable payloads");
    static_assert(std::is_base_of_v<Interfaces::IPackable, TPack>, "the payload of the connector path is an IPackable");

public:
    using Handler = typename Interfaces::ISendible<Interfaces::IPackable>::Handler;

    // Authored
    std::vector<TSubscriber*> _invokers;  // the connectors to listen to; not owned

    void OnEnable() final { Subscribe(); }
    void OnDisable() final { Unsubscribe(); }

protected:
    virtual void Subscribe() {
        for (TSubscriber* connector : _invokers)
            if (connector) connector->AddOnTriggered(Self());
    }
    virtual void Unsubscribe() {
        for (TSubscriber* connector : _invokers)
            if (connector) connector->RemoveOnTriggered(Self());
    }
    // The handler in the connectors: passes the payload on as a TPack.
    virtual void Convert(const Interfaces::IPackable& input) {
        const auto* pack = dynamic_cast<const TPack*>(&input);
        if (!pack) {
            Engine::Log::Warning(std::string("DependencyInjection: dropped a payload of type ") + typeid(input).name() +
                                 ", which is not the listener's payload type " + typeid(TPack).name());
            return;
        }
        RequireUpdate(*pack);
    }
    // Called inside a connector's raise, once per subscription.
    virtual void RequireUpdate(const TPack& args) = 0;

private:
    Handler Self() { return Handler::template Bind<&DependencyInjection::Convert>(*this); }
};

template <class TPack, class TDI>
class DependencyInjectionSO : public DependencyInjection<TDI, TPack> {};

}  // namespace Corvel::DI
