#include "Engine/UI/EventTrigger.h"

namespace Engine {

void EventTrigger::Send(EventTriggerType type, const PointerEvent& event) {
    if (!IsLive()) return;
    // Entries are authored before play and not added while delivering, so indexing is stable.
    for (std::size_t i = 0; i < triggers.size(); ++i)
        if (triggers[i].eventID == type) triggers[i].callback.Invoke(event);
}

}  // namespace Engine
