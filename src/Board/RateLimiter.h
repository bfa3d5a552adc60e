#pragma once
// Token buckets keyed by a text (a uid, an address): each key may spend `burst` actions at once and gets one back
// every `refillSeconds`. The clock is injected so that tests step time instead of sleeping.
//
// Memory stays bounded: once more than `maxKeys` keys are held, keys whose bucket has filled up again (they
// would behave exactly like a new key) are dropped.
//
// Thread safety: Allow may be called from any thread.

#include <chrono>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Board {

using Clock = std::chrono::steady_clock;
using ClockSource = std::function<Clock::time_point()>;

struct RateLimit {
    double burst = 5;           // actions a quiet key may take at once
    double refillSeconds = 10;  // seconds until one more action is allowed
};

class RateLimiter {
public:
    explicit RateLimiter(RateLimit limit, ClockSource now = Clock::now, std::size_t maxKeys = 100000);

    // Spends one action of `key`; false (and nothing spent) when its bucket is empty.
    bool Allow(std::string_view key);
    // Whole seconds until `key` may act again (0 when it may now); for a refusal's Retry-After.
    [[nodiscard]] int SecondsUntilAllowed(std::string_view key);

private:
    struct Bucket {
        double tokens = 0;
        Clock::time_point updated;
    };
    Bucket& Refilled(std::string_view key, Clock::time_point now);
    void Prune(Clock::time_point now);

    RateLimit limit_;
    ClockSource now_;
    std::size_t maxKeys_;
    std::size_t pruneAt_;
    std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
};

}  // namespace Board
