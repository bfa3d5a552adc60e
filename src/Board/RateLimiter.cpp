/*
 * Limits actions per key without a timer: a bucket is topped up from the time passed since its
 * last update whenever Allow or SecondsUntilAllowed looks at its key. Both hold the one mutex
 * around the map, and Refilled and Prune rely on that.
 */
#include "Board/RateLimiter.h"

#include <algorithm>
#include <cmath>

namespace Board {

RateLimiter::RateLimiter(RateLimit limit, ClockSource now, std::size_t maxKeys)
    : limit_(limit), now_(std::move(now)), maxKeys_(maxKeys), pruneAt_(maxKeys) {}

RateLimiter::Bucket& RateLimiter::Refilled(std::string_view key, Clock::time_point now) {
    auto [it, added] = buckets_.try_emplace(std::string(key), Bucket{limit_.burst, now});
    Bucket& bucket = it->second;
    // The clock is read before the lock, so another thread may already have stored a later time;
    // such a call adds nothing.
    if (!added && now > bucket.updated) {
        const double seconds = std::chrono::duration<double>(now - bucket.updated).count();
        bucket.tokens = std::min(limit_.burst, bucket.tokens + seconds / limit_.refillSeconds);
        bucket.updated = now;
    }
    return bucket;
}

void RateLimiter::Prune(Clock::time_point now) {
    // Even an empty bucket is full again after this long, 60 seconds for a burst of 5 and 12
    // seconds each, so dropping it loses nothing.
    const auto fullAfter = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(limit_.burst * limit_.refillSeconds));
    for (auto it = buckets_.begin(); it != buckets_.end();) {
        if (now - it->second.updated >= fullAfter) it = buckets_.erase(it);
        else ++it;
    }
}

bool RateLimiter::Allow(std::string_view key) {
    const Clock::time_point now = now_();
    std::lock_guard lock(mutex_);
    if (buckets_.size() >= pruneAt_) {
        Prune(now);
        // Keys that are all still busy: look again only once the map has doubled, so pruning stays cheap.
        pruneAt_ = std::max(maxKeys_, buckets_.size() * 2);
    }
    Bucket& bucket = Refilled(key, now);
    if (bucket.tokens < 1) return false;
    bucket.tokens -= 1;
    return true;
}

int RateLimiter::SecondsUntilAllowed(std::string_view key) {
    const Clock::time_point now = now_();
    std::lock_guard lock(mutex_);
    const Bucket& bucket = Refilled(key, now);
    if (bucket.tokens >= 1) return 0;
    return static_cast<int>(std::ceil((1 - bucket.tokens) * limit_.refillSeconds));
}

}  // namespace Board
