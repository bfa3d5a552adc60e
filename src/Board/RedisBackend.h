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
// given again. A thread of each process reads the version every 10 ms; a read at most 50 ms after such a GET
// was sent, with no change made through this process since, gives the answer of that version without asking
// Redis at all. So a change made through this process is answered at once, one made through another process
// (or by hand) within 50 ms. Otherwise (the watch fell behind, Redis is slow) a read asks for the version
// itself: reads at the same moment share one GET, and a read waits for the first GET sent after it arrived, so
// it never misses a write acknowledged before it.
// The keys share one hash tag, so on a Redis Cluster they live in one slot and the read can be one script. The
// read of the last N is one range query on the sorted set plus the matching records, in one round trip.
//
// Connections: a small pool, one connection per concurrently busy thread; a connection that failed is dropped
// and a new one is made for the next call. Every call may come from any thread.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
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
    // A version the watch read, when its GET was sent, and the changes this process had made by then.
    struct Watched {
        bool valid = false;
        std::string version;
        Clock::time_point sentAt;
        std::uint64_t changes = 0;
    };
    std::mutex cacheMutex_;
    CachedRead cache_;     // under cacheMutex_, as the two below
    Watched watched_;
    std::uint64_t changes_ = 0;  // changes made through this process, counted once Redis acknowledged them

    [[nodiscard]] Clock::time_point Now() const;
    // After a change through this process: the watch's version no longer counts until it reads a newer one.
    void Changed();
    void Watch();
    std::mutex watchMutex_;
    std::condition_variable watchWake_;
    bool stopping_ = false;  // under watchMutex_
    std::thread watcher_;

    // The board's version as Redis holds it now (see above).
    std::string CurrentVersion(Connection& connection);
    std::mutex versionMutex_;
    std::condition_variable versionReady_;
    std::uint64_t versionSent_ = 0;  // GETs of the version sent so far
    std::uint64_t versionDone_ = 0;  // the number of the last one answered
    bool versionInFlight_ = false;
    std::string versionText_;        // its answer
};

}  // namespace Board
