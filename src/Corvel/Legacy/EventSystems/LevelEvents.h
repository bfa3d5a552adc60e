#pragma once
// The handler types of the framework's events: an announcement handler takes one payload and returns
// nothing; a request handler takes the same payload and returns its answer.

#include "Corvel/Legacy/EventSystems/ArgPacker.h"
#include "Corvel/Legacy/EventSystems/Delegate.h"

namespace Corvel::EventSystems {

template <class TSender, class TEvent>
using LevelEvents = Delegate<void(const ArgPacker<TSender, TEvent>&)>;

template <class TSender, class TEvent, class TResult>
using RequestEvents = Delegate<TResult(const ArgPacker<TSender, TEvent>&)>;

}  // namespace Corvel::EventSystems
