/*
 * Checks the limiter's token buckets against a clock that moves only when a test advances it, so
 * waits of many seconds take no real time. The limiter reads that clock through a lambda holding
 * it by reference, and therefore sees each advance at its next call. The tests cover the burst and
 * refill, the separation of keys, and the pruning of remembered keys.
 */
#include <gtest/gtest.h>

#include "Board/RateLimiter.h"

namespace {

using Board::Clock;
using Board::RateLimiter;

struct FakeClock {
    Clock::time_point now{};
    void Advance(double seconds) { now += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds)); }
};

TEST(RateLimiter, ABurstThenOneActionPerRefill) {
    FakeClock clock;
    RateLimiter limiter({3, 10}, [&] { return clock.now; });
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(limiter.Allow("a")) << i;
    EXPECT_FALSE(limiter.Allow("a"));
    EXPECT_EQ(limiter.SecondsUntilAllowed("a"), 10);
    clock.Advance(9.5);
    EXPECT_FALSE(limiter.Allow("a")) << "a refusal spends nothing, and half a token is not one";
    // Half a second of the ten is still missing, and it is reported as 1: the wait is rounded up,
    // so a caller who obeys it is not refused again.
    EXPECT_EQ(limiter.SecondsUntilAllowed("a"), 1);
    clock.Advance(0.5);
    EXPECT_TRUE(limiter.Allow("a"));
    EXPECT_FALSE(limiter.Allow("a"));
    // A long quiet spell refills up to the burst, no further.
    clock.Advance(1000);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(limiter.Allow("a")) << i;
    EXPECT_FALSE(limiter.Allow("a"));
}

TEST(RateLimiter, KeysHaveTheirOwnBuckets) {
    FakeClock clock;
    RateLimiter limiter({1, 60}, [&] { return clock.now; });
    EXPECT_TRUE(limiter.Allow("a"));
    EXPECT_FALSE(limiter.Allow("a"));
    EXPECT_TRUE(limiter.Allow("b"));
    // A key not seen before counts as a full bucket, hence no wait.
    EXPECT_EQ(limiter.SecondsUntilAllowed("c"), 0);
}

TEST(RateLimiter, PruningForgetsOnlyKeysThatRefilled) {
    FakeClock clock;
    RateLimiter limiter({1, 10}, [&] { return clock.now; }, /*maxKeys=*/4);
    EXPECT_TRUE(limiter.Allow("old"));
    clock.Advance(10);
    EXPECT_TRUE(limiter.Allow("busy"));
    for (const char* key : {"k1", "k2"}) EXPECT_TRUE(limiter.Allow(key));
    // The fifth key prunes: "old" has refilled (forgetting it changes nothing), "busy" has not and stays spent.
    EXPECT_TRUE(limiter.Allow("k3"));
    EXPECT_FALSE(limiter.Allow("busy"));
    EXPECT_TRUE(limiter.Allow("old"));
    EXPECT_FALSE(limiter.Allow("old"));
}

}  // namespace
