#pragma once
// A listener base: hears every authored component that announces ArgPacker<TSender, TEvent> events
// (ISubscribable<TSender, TEvent>). Most listeners use the one-parameter form, whose sender is a scene
// component. Rules: ComponentListener.h.
//
// One template with a defaulted sender serves both the <TEvent> and the <TEvent, TSender> forms.

#include "Corvel/Legacy/DI/ComponentListener.h"

namespace Corvel::DI {

template <class TEvent, class TSender = Engine::Component*>
class InterfaceDependencyInjection
    : public detail::ComponentListener<Interfaces::ISubscribable<TSender, TEvent>> {};

}  // namespace Corvel::DI
