#pragma once
// The handler list of one event: an ordered list of delegates with the delivery rules every publisher
// relies on.
//
//  - Add appends; the same handler added twice stands twice and is called twice. Empty handlers are ignored.
//  - Remove takes out the last equal entry; the others keep their order. Nothing equal: nothing changes.
//  - RemoveAll takes out every entry of one target, for a subscriber that goes away (one call, whatever it
//    added).
//  - Invoke calls every handler of the list as it was when the raise began, in order, synchronously, each
//    with the same arguments. Handlers added or removed while it runs (also by a handler of this raise) take
//    effect from the next raise. A handler whose target component has been destroyed is skipped.
//  - A request (R not void) answers with the value of the last handler called; with none, R's empty value
//    (no record, no object, false).
//
// The list is an immutable vector shared with the raises in progress; Add and Remove build a new one and
// replace it, so a raise only takes a reference and never allocates. Main thread only.

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

#include "Corvel/Legacy/EventSystems/Delegate.h"

namespace Corvel::EventSystems {

template <class Signature>
class HandlerList;

template <class R, class... Args>
class HandlerList<R(Args...)> {
public:
    using Handler = Delegate<R(Args...)>;

    void Add(const Handler& handler) {
        if (!handler) return;
        auto next = Copy();
        next->push_back(handler);
        list_ = std::move(next);
    }

    void Remove(const Handler& handler) {
        if (!list_) return;
        for (std::size_t i = list_->size(); i-- > 0;) {
            if ((*list_)[i] == handler) {
                auto next = Copy();
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                Store(std::move(next));
                return;
            }
        }
    }

    void RemoveAll(TargetId target) {
        const auto ofTarget = [target](const Handler& h) { return h.Target() == target; };
        // A target with no entry here costs no copy.
        if (!list_ || std::none_of(list_->begin(), list_->end(), ofTarget)) return;
        auto next = Copy();
        std::erase_if(*next, ofTarget);
        Store(std::move(next));
    }

    [[nodiscard]] std::size_t Count() const { return list_ ? list_->size() : 0; }

    R Invoke(Args... args) const {
        // Hold the list value of this raise: a handler that adds or removes replaces list_, not this.
        const std::shared_ptr<const std::vector<Handler>> snapshot = list_;
        if constexpr (std::is_void_v<R>) {
            if (!snapshot) return;
            for (const Handler& h : *snapshot)
                if (h.IsAlive()) h.CallUnchecked(args...);
        } else {
            R answer{};
            if (!snapshot) return answer;
            for (const Handler& h : *snapshot)
                if (h.IsAlive()) answer = h.CallUnchecked(args...);
            return answer;
        }
    }

private:
    // A new list value with the current entries, for Add and Remove to edit and then store.
    [[nodiscard]] std::shared_ptr<std::vector<Handler>> Copy() const {
        return list_ ? std::make_shared<std::vector<Handler>>(*list_) : std::make_shared<std::vector<Handler>>();
    }

    void Store(std::shared_ptr<std::vector<Handler>> next) {
        if (next->empty())
            list_.reset();
        else
            list_ = std::move(next);
    }

    std::shared_ptr<const std::vector<Handler>> list_;  // null while empty
};

}  // namespace Corvel::EventSystems
