#pragma once
// Stand-ins for the announcers of the round displays: a component that raises what the test tells it.

#include "Corvel/Legacy/EventSystems/Publisher.h"
#include "Engine/Component.h"

namespace DisplayTest {

template <class TEvent, class TSender = Engine::Component*>
class FakePublisher : public Engine::Component, public Corvel::EventSystems::Publisher<TSender, TEvent> {
public:
    using Packer = Corvel::EventSystems::ArgPacker<TSender, TEvent>;
    void Raise(const Packer& args) { this->RaiseOnTriggered(args); }
    void Raise(TEvent event) {
        Packer args;
        args.Event = event;
        Raise(args);
    }
};

}  // namespace DisplayTest
