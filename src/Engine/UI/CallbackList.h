#pragma once
// The listener list of a widget event (a button's click, a toggle's change...).
//
// A handler is (target, operation). The target is the component that added it: RemoveListeners(target)
// takes out every handler of that target in one call, and a handler whose target has been destroyed is never
// called, even if the target forgot to remove it. Handlers added with no target can be removed only by
// RemoveAllListeners.
//
// Invoke calls the handlers in the order they were added, over the list as it was when Invoke began:
// handlers added during the call wait for the next one; handlers removed during the call still run unless
// their target was destroyed (the same rule as the game's own announcements). Adding the same target twice
// adds two handlers. Main thread only.

#include <functional>
#include <vector>

#include "Engine/Component.h"
#include "Engine/Ref.h"

namespace Engine {

template <class... Args>
class CallbackList {
public:
    using Operation = std::function<void(Args...)>;

    void AddListener(Component* target, Operation operation) {
        Ref<Component> ref(target);
        const bool tracked = ref.Get() != nullptr;
        entries_.push_back(Entry{target, ref, tracked, std::move(operation)});
    }
    void AddListener(Operation operation) { entries_.push_back(Entry{nullptr, {}, false, std::move(operation)}); }
    void RemoveListeners(const Component* target) {
        std::erase_if(entries_, [target](const Entry& e) { return e.target == target; });
    }
    void RemoveAllListeners() { entries_.clear(); }
    [[nodiscard]] std::size_t ListenerCount() const { return entries_.size(); }
    [[nodiscard]] bool HasListener(const Component* target) const {
        for (const auto& e : entries_)
            if (e.target == target) return true;
        return false;
    }

    void Invoke(Args... args) const {
        const auto snapshot = entries_;
        for (const auto& e : snapshot) {
            if (e.tracked && !e.ref.Get()) continue;  // the target is gone
            if (e.operation) e.operation(args...);
        }
    }

private:
    struct Entry {
        const Component* target;
        Ref<Component> ref;
        bool tracked;  // the target is a component whose destruction the handle can see
        Operation operation;
    };
    std::vector<Entry> entries_;
};

}  // namespace Engine
