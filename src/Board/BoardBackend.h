#pragma once
// Where the board service keeps its users and records. The HTTP layer (BoardServer) knows only this interface;
// SqliteBackend keeps one SQLite file on one machine, RedisBackend shares one Redis among any number of
// stateless service processes.
//
// Every member may be called from any of the server's worker threads at once.

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "Board/RateLimiter.h"
#include "Engine/Cloud/BoardStore.h"

namespace Board {

using Engine::Cloud::BoardCredentials;
using Engine::Cloud::BoardRecord;
using Engine::Cloud::BoardRules;
using Engine::Cloud::BoardWriteResult;

// The back end cannot reach or use its storage (the SQLite file, the Redis server).
class BackendError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class BoardBackend {
public:
    virtual ~BoardBackend() = default;

    [[nodiscard]] virtual const BoardRules& rules() const = 0;
    // A new anonymous user (random uid and secret; only a hash of the secret is kept). Throws BackendError.
    [[nodiscard]] virtual BoardCredentials SignIn() = 0;
    // True when `uid` is a user and `secret` is its secret. Throws BackendError.
    [[nodiscard]] virtual bool Authenticate(std::string_view uid, std::string_view secret) = 0;
    // Replaces uid's record with `body` when `secret` is that user's and the record follows the rules; the
    // result's status is 200, 400, 401, 403, 413 or 500 (see Engine::Cloud::BoardWriteResult).
    virtual BoardWriteResult Write(std::string_view uid, std::string_view secret, std::string_view body) = 0;
    // The `count` fastest records as one JSON object {"<uid>": {"Name", "TypeSpeed"}, ...}, slowest first.
    // Throws BackendError.
    [[nodiscard]] virtual std::string ReadLastJson(int count) = 0;
    // The same records as ReadLastJson, slowest first. Throws BackendError.
    [[nodiscard]] virtual std::vector<BoardRecord> ReadLast(int count) = 0;
    // Moderation (see Engine::Cloud::BoardStore): takes uid's record off the board (false: it had none), or
    // hides its record and refuses its writes for good (false: no such user or record, banned all the same).
    // Throw BackendError.
    virtual bool RemoveRecord(std::string_view uid) = 0;
    virtual bool Ban(std::string_view uid) = 0;
    // Imports the operator's records (the read form); bad entries are skipped and named in `errors`.
    // Returns how many were stored. Throws BackendError.
    virtual int ImportRecords(std::string_view json, std::vector<std::string>* errors) = 0;
    // The server's limit counts, where every service process on this store shares them: spends one action of
    // `key` from the bucket `kind` (a token bucket of `limit`, as RateLimiter keeps one) and gives 0, or gives
    // the whole seconds until it may act (nothing spent). nullopt: this store keeps no counts, the server keeps
    // them in its own process. Throws BackendError.
    virtual std::optional<int> TakeSharedLimit(std::string_view kind, std::string_view key, const RateLimit& limit) {
        (void)kind, (void)key, (void)limit;
        return std::nullopt;
    }
};

}  // namespace Board
