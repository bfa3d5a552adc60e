#pragma once
// An announcement whose subscribers hold their subscription as a value.
//
//   Engine::Subscription sub = table.LanguageChanged().Connect([this] { Refresh(); });
//
// Destroying (or resetting) the Subscription removes the handler, so a subscriber that keeps its subscription
// as a member can never be called after it is gone. Destroying the Signal first is safe as well: the
// subscription then simply reads as disconnected.
//
// Raise calls the handlers in subscription order over the list as it was when the raise began; a handler
// disconnected during the raise (its subscriber went away) is skipped, one connected during the raise waits
// for the next raise. Handlers run synchronously inside Raise. Not thread-safe: main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

namespace detail {
class SignalCoreBase {
public:
    virtual ~SignalCoreBase() = default;
    virtual void Disconnect(std::uint64_t id) = 0;
    [[nodiscard]] virtual bool IsConnected(std::uint64_t id) const = 0;
};
}  // namespace detail

// Move-only; disconnects when destroyed.
class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::SignalCoreBase> core, std::uint64_t id) : core_(std::move(core)), id_(id) {}
    Subscription(Subscription&& other) noexcept : core_(std::move(other.core_)), id_(std::exchange(other.id_, 0)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            core_ = std::move(other.core_);
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    // Removes the handler now; later calls do nothing.
    void Reset() {
        if (auto core = core_.lock()) core->Disconnect(id_);
        core_.reset();
        id_ = 0;
    }
    [[nodiscard]] bool Connected() const {
        auto core = core_.lock();
        return core && core->IsConnected(id_);
    }

private:
    std::weak_ptr<detail::SignalCoreBase> core_;
    std::uint64_t id_ = 0;
};

template <class... Args>
class Signal {
public:
    using Handler = std::function<void(Args...)>;

    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    [[nodiscard]] Subscription Connect(Handler handler) {
        auto entry = std::make_shared<Entry>(Entry{core_->nextId++, std::move(handler), true});
        core_->entries.push_back(entry);
        return Subscription(core_, entry->id);
    }

    void Raise(Args... args) const {
        const auto snapshot = core_->entries;  // shared entries: a disconnect during the raise is seen below
        for (const auto& entry : snapshot)
            if (entry->connected && entry->handler) entry->handler(args...);
    }

    [[nodiscard]] std::size_t HandlerCount() const { return core_->entries.size(); }

private:
    struct Entry {
        std::uint64_t id;
        Handler handler;
        bool connected;
    };
    struct Core final : detail::SignalCoreBase {
        std::vector<std::shared_ptr<Entry>> entries;
        std::uint64_t nextId = 1;
        void Disconnect(std::uint64_t id) override {
            for (auto it = entries.begin(); it != entries.end(); ++it) {
                if ((*it)->id == id) {
                    (*it)->connected = false;
                    entries.erase(it);
                    return;
                }
            }
        }
        [[nodiscard]] bool IsConnected(std::uint64_t id) const override {
            for (const auto& e : entries)
                if (e->id == id) return true;
            return false;
        }
    };
    // Shared with the subscriptions only so that they can tell whether the signal still exists.
    std::shared_ptr<Core> core_ = std::make_shared<Core>();
};

}  // namespace Engine
