#pragma once
// A listener base that hears channel assets (DIConnector, or a subclass such as a transaction) listed by
// their exact type. While enabled, (this, RequireUpdate) stands once in each listed channel per listing.
// It keeps no record of its own: Unsubscribe removes one handler per entry of _invokers as it is then.
// An empty entry is skipped on both steps. Channels outlive the scene, so the list holds plain pointers.

#include <type_traits>
#include <vector>

#include "Corvel/Legacy/DI/DIConnector.h"
#include "Engine/Component.h"

namespace Corvel::DI {

template <class TEvent, class TSender, class TDI>
class ScriptableDependencyInjection : public Engine::Component {
    static_assert(std::is_base_of_v<DIConnector<TSender, TEvent>, TDI>, "TDI is a channel of the same payload");

public:
    using Packer = EventSystems::ArgPacker<TSender, TEvent>;
    using Handler = EventSystems::LevelEvents<TSender, TEvent>;

    // Authored
    // The channel assets to listen to; not owned (the application owns assets).
    std::vector<TDI*> _invokers;

    virtual void RequireUpdate(const Packer& args) = 0;

    void OnEnable() final { Subscribe(); }
    void OnDisable() final { Unsubscribe(); }

protected:
    virtual void Subscribe() {
        for (TDI* channel : _invokers)
            if (channel) channel->AddOnTriggered(Self());
    }

    virtual void Unsubscribe() {
        for (TDI* channel : _invokers)
            if (channel) channel->RemoveOnTriggered(Self());
    }

private:
    Handler Self() { return Handler::template Bind<&ScriptableDependencyInjection::RequireUpdate>(*this); }
};

}  // namespace Corvel::DI
