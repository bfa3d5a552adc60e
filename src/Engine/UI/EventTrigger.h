#pragma once
// Pointer events of an object handed to authored handler lists, one entry per event kind. The pointer
// system (or a test) delivers events through Component::OnPointerDown/OnPointerUp or Send.

#include <vector>

#include "Engine/UI/CallbackList.h"
#include "Engine/UI/PointerEvent.h"

namespace Engine {

enum class EventTriggerType { PointerDown, PointerUp, PointerClick, PointerEnter, PointerExit, BeginDrag, Drag, EndDrag };

class EventTrigger : public Component {
public:
    struct Entry {
        EventTriggerType eventID = EventTriggerType::PointerClick;
        CallbackList<const PointerEvent&> callback;
    };

    // Authored
    std::vector<Entry> triggers;

    // Raises every entry of that kind, in list order. Nothing happens while the component is not live.
    void Send(EventTriggerType type, const PointerEvent& event);
    void OnPointerDown(const PointerEvent& event) override { Send(EventTriggerType::PointerDown, event); }
    void OnPointerUp(const PointerEvent& event) override { Send(EventTriggerType::PointerUp, event); }
    [[nodiscard]] bool HandlesPointer() const override { return true; }
};

}  // namespace Engine
