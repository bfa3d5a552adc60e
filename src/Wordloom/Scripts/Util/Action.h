#pragma once
// The typing engine's callback list. A handler is identified by (target, operation): adding appends it,
// removing takes out the last equal one, and a raise calls the handlers that were in the list when it began,
// in subscription order, even if a handler adds or removes handlers meanwhile. An empty list does nothing.
//
// Raising allocates nothing: entries keep their addresses while a raise runs, removals during a raise only
// mark the entry, and the list is compacted once the outermost raise is over.
//
//   seq.OnCompletedAction.Add<&Label::HandleCompleted>(this);    // calls this->HandleCompleted(seq)
//   seq.OnCompletedAction.Remove<&Label::HandleCompleted>(this);
//   seq.OnCompletedAction.Add(this, &kTag, [](InputSequence&) { ... });
//
// Subscribers that can die before the publisher remove their handlers when destroyed (RemoveAll(this)).

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Wordloom {

namespace Detail {
// One distinct address per member function, used as the operation of a member handler.
template <auto Method>
inline constexpr char kMethodTag = 0;
}  // namespace Detail

template <class... Args>
class Action {
public:
    using Handler = std::function<void(Args...)>;

    Action() = default;
    Action(const Action&) = delete;
    Action& operator=(const Action&) = delete;

    void Add(const void* target, const void* operation, Handler handler) {
        entries_.push_back(std::make_unique<Entry>(Entry{target, operation, std::move(handler), 0}));
    }

    template <auto Method, class T>
    void Add(T* target) {
        Add(target, &Detail::kMethodTag<Method>, [target](Args... args) { (target->*Method)(args...); });
    }

    // Removes the last live handler equal to (target, operation); false when there is none.
    bool Remove(const void* target, const void* operation) {
        for (std::size_t i = entries_.size(); i-- > 0;) {
            Entry& e = *entries_[i];
            if (e.removedAt == 0 && e.target == target && e.operation == operation) {
                Retire(i);
                return true;
            }
        }
        return false;
    }

    template <auto Method, class T>
    bool Remove(T* target) {
        return Remove(target, &Detail::kMethodTag<Method>);
    }

    // Removes every handler of `target`.
    void RemoveAll(const void* target) {
        for (std::size_t i = entries_.size(); i-- > 0;)
            if (entries_[i]->removedAt == 0 && entries_[i]->target == target) Retire(i);
    }

    [[nodiscard]] bool Contains(const void* target, const void* operation) const {
        for (const auto& e : entries_)
            if (e->removedAt == 0 && e->target == target && e->operation == operation) return true;
        return false;
    }

    [[nodiscard]] std::size_t Count() const {
        std::size_t n = 0;
        for (const auto& e : entries_) n += e->removedAt == 0 ? 1 : 0;
        return n;
    }

    void Invoke(Args... args) {
        if (entries_.empty()) return;
        const std::size_t count = entries_.size();
        const std::uint64_t began = ++clock_;
        ++raising_;
        struct Guard {
            Action* self;
            ~Guard() {
                if (--self->raising_ == 0 && self->retired_) self->Compact();
            }
        } guard{this};
        for (std::size_t i = 0; i < count; ++i) {
            Entry& e = *entries_[i];  // stable: entries are heap nodes
            if (e.removedAt != 0 && e.removedAt < began) continue;
            e.handler(args...);
        }
    }

private:
    struct Entry {
        const void* target;
        const void* operation;
        Handler handler;
        std::uint64_t removedAt;  // 0 while subscribed; otherwise the tick of the removal
    };

    void Retire(std::size_t i) {
        if (raising_ == 0) {
            entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            entries_[i]->removedAt = ++clock_;
            retired_ = true;
        }
    }

    void Compact() {
        std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->removedAt != 0; });
        retired_ = false;
    }

    std::vector<std::unique_ptr<Entry>> entries_;
    std::uint64_t clock_ = 0;
    int raising_ = 0;
    bool retired_ = false;
};

}  // namespace Wordloom
