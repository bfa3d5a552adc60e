#pragma once
// The board in Redis, so that any number of stateless service processes share it:
//   {typebattle-board}:users    hash  uid -> BLAKE2b hash of the secret (never the secret itself)
//   {typebattle-board}:records  hash  uid -> the record's JSON {"Name", "TypeSpeed"}
//   {typebattle-board}:speeds   sorted set of the uids shown; score = speed in thousandths * 2^40 + (2^40 - 1 -
//                               write number), so equal speeds keep the earlier write higher, as the SQLite
//                               board does
//   {typebattle-board}:banned   set of uids whose writes are refused (their records stay in :records, unshown)
//   {typebattle-board}:writes   the write counter
//   {typebattle-board}:version  a random text set anew with every change to the records
//   {typebattle-board}:limit:<kind>:<key>  hash tokens, updated: one of the server's token buckets (see
//                               TakeSharedLimit), shared by every process; it expires once it would be full
//                               again
// A read builds its answer once per version: while the version stays the same, the answer built last is
// given again after a GET of the version, so readers of an unchanged board cost one small round trip and
// every process still answers a change at once. Each read sends its own GET on its own pooled connection,
// after it arrived: it never misses a write acknowledged before it, and never waits for another read's.
// The keys share one hash tag, so on a Redis Cluster they live in one slot and the read can be one script. The
// read of the last N is one range query on the sorted set plus the matching records, in one round trip.
//
// Connections: a small pool, one connection per concurrently busy thread; a connection that failed is dropped
// and a new one is made for the next call. Every call may come from any thread.

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "Board/BoardBackend.h"

struct redisContext;

namespace Board {

class RedisBackend final : public BoardBackend {
public:
    // Connects once to check the address; throws BackendError when Redis cannot be reached. The limit buckets
    // count time by `clock` when one is given (tests step it), otherwise by the Redis server's own clock, which
    // every process and machine sharing the board agrees on.
    RedisBackend(std::string host, int port, BoardRules rules = {}, ClockSource clock = {});
    ~RedisBackend() override;
    RedisBackend(const RedisBackend&) = delete;
    RedisBackend& operator=(const RedisBackend&) = delete;

    [[nodiscard]] const BoardRules& rules() const override { return rules_; }
    [[nodiscard]] BoardCredentials SignIn() override;
    [[nodiscard]] bool Authenticate(std::string_view uid, std::string_view secret) override;
    BoardWriteResult Write(std::string_view uid, std::string_view secret, std::string_view body) override;
    [[nodiscard]] std::string ReadLastJson(int count) override;
    [[nodiscard]] std::vector<BoardRecord> ReadLast(int count) override;
    bool RemoveRecord(std::string_view uid) override;
    bool Ban(std::string_view uid) override;
    int ImportRecords(std::string_view json, std::vector<std::string>* errors) override;
    std::optional<int> TakeSharedLimit(std::string_view kind, std::string_view key, const RateLimit& limit) override;

private:
    class Connection;
    friend class Connection;
    redisContext* Acquire();
    void Release(redisContext* context, bool failed);
    // nullopt: no such user; otherwise whether `secret` is its secret.
    std::optional<bool> CheckSecret(std::string_view uid, std::string_view secret);
    // Stores a checked record of `uid` (records and speeds in one transaction).
    void PutRecord(Connection& connection, const std::string& uid, const BoardRecord& record);
    // The board's version and its `count` fastest valid records, slowest first.
    std::pair<std::string, std::vector<BoardRecord>> ReadVersioned(Connection& connection, int count);

    std::string host_;
    int port_;
    BoardRules rules_;
    ClockSource clock_;
    std::mutex mutex_;
    std::vector<redisContext*> idle_;

    struct CachedRead {
        int count = 0;  // 0: nothing cached
        std::string version;
        std::string json;
    };
    std::mutex cacheMutex_;
    CachedRead cache_;

    // The board's version as Redis holds it now (see above).
    std::string CurrentVersion(Connection& connection);
};

}  // namespace Board
