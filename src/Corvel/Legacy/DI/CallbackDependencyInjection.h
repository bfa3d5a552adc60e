#pragma once
// A listener base that answers requests: hears every authored component that is a request publisher of
// exactly ISubscribable<TSender, TEvent, TCallback>, and its RequireUpdate returns the answer. The
// publisher keeps the answer of its last handler. Rules: ComponentListener.h.

#include "Corvel/Legacy/DI/ComponentListener.h"

namespace Corvel::DI {

template <class TEvent, class TSender, class TCallback>
class CallbackDependencyInjection
    : public detail::ComponentListener<Interfaces::ISubscribable<TSender, TEvent, TCallback>> {};

}  // namespace Corvel::DI
