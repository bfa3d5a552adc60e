#pragma once
// The leaderboard store: anonymous users and one speed record per user, in one SQLite file (WAL). It knows
// nothing of the game; the embedded board (EmbeddedCloudService) and the board service use it alike.
//
// Records are untrusted input: any client can write, so Write enforces the record rules itself.
//  - A record is a JSON object with exactly the members "Name" and "TypeSpeed".
//  - Name: a text of 1 to rules.nameMaxCodePoints code points, each a letter of any script, a decimal digit
//    or '_' (the game's name field accepts nothing else).
//  - TypeSpeed: a finite number from 0 to rules.maxTypeSpeed with at most three decimals. Kept as an integer
//    count of thousandths, so what is read back is exactly what was written.
//  - A body longer than rules.maxBodyBytes is refused before it is parsed.
// Users: SignIn makes a random 128-bit identifier and a random 256-bit secret (lower-case hex). Only an
// unkeyed BLAKE2b hash of the secret is kept; a write must present the user's secret. Secrets are never
// logged or put in an error text.
//
// Reads: ReadLast(n) gives the n fastest records in ascending speed order (the slowest of them first); among
// equal speeds the earlier write comes first, so a client that sorts fastest first with a stable sort shows the
// earlier record higher (and when more than n share the slowest speed shown, the earliest of them are kept).
// Moderation: Remove takes a record off the board; Ban hides a user's record and refuses its writes.
//
// Thread safety: every member may be called from any thread; calls are serialised on one connection.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct sqlite3;

namespace Engine::Cloud {

struct BoardRules {
    int nameMaxCodePoints = 16;
    double maxTypeSpeed = 7.0;
    std::size_t maxBodyBytes = 4096;
};

struct BoardCredentials {
    std::string uid;
    std::string secret;
};

struct BoardRecord {
    std::string uid;
    std::string name;
    double typeSpeed = 0;
};

// The outcome of a write: status 200 (written), 400 (malformed record), 401 (unknown user or no secret),
// 403 (the secret is not this user's), 413 (body too large), 500 (the store failed). `error` is a short
// English text for the client (never holds the secret).
struct BoardWriteResult {
    int status = 500;
    std::string error;
    [[nodiscard]] bool ok() const { return status == 200; }
};

// The store could not be opened or its file is not a board.
// The credential rules every board back end shares (the SQLite store here, the service's Redis storage):
// lower-case hex of random bytes, and the hash that is stored in place of a secret.
[[nodiscard]] std::string RandomHex(std::size_t bytes);
[[nodiscard]] std::vector<unsigned char> SecretHash(std::string_view secret);
// A new identifier (128 bits) and secret (256 bits).
[[nodiscard]] BoardCredentials NewCredentials();

class BoardStoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    BoardStoreError(const std::string& what, bool damaged) : std::runtime_error(what), damaged_(damaged) {}
    // True when the file is not a board or is corrupt. False for a failure of the disk or the system (no space,
    // an I/O error, no permission), after which the file is as good as it was.
    [[nodiscard]] bool damaged() const { return damaged_; }

private:
    bool damaged_ = false;
};

// The record rules alone: nullopt and the parsed record in `out` (uid left alone), or the refusal's text.
[[nodiscard]] std::optional<std::string> ValidateRecordBody(std::string_view body, const BoardRules& rules,
                                                            BoardRecord* out = nullptr);
// The name rule alone (see above).
[[nodiscard]] bool IsValidRecordName(std::string_view name, int maxCodePoints);
// The refusal of a record's name, which gives the longest name the board takes; and that length read back
// from a refusal's text (nullopt: the text refuses something else), so that a client can tell the player.
[[nodiscard]] std::string NameRefusal(int maxCodePoints);
[[nodiscard]] std::optional<int> NameLimitOf(std::string_view refusal);

class BoardStore {
public:
    // Opens the board file, creating it (and its tables) when missing. ":memory:" is a private board for
    // tests. Throws BoardStoreError when the file cannot be opened or is not a board. `readOnly` opens an
    // existing file as it is on disk, for reading only (every write fails): for a disk that cannot be written.
    explicit BoardStore(const std::filesystem::path& file, BoardRules rules = {}, bool readOnly = false);
    [[nodiscard]] bool readOnly() const { return readOnly_; }
    ~BoardStore();
    BoardStore(const BoardStore&) = delete;
    BoardStore& operator=(const BoardStore&) = delete;

    [[nodiscard]] const BoardRules& rules() const { return rules_; }

    // A new anonymous user. Throws BoardStoreError when it cannot be stored.
    [[nodiscard]] BoardCredentials SignIn();
    // True when `uid` is a user and `secret` is its secret (compared in constant time).
    [[nodiscard]] bool Authenticate(std::string_view uid, std::string_view secret) const;

    // Replaces the record of `uid` with `body` (a JSON text) when `secret` is that user's and the record
    // follows the rules.
    BoardWriteResult Write(std::string_view uid, std::string_view secret, std::string_view body);

    // The `count` fastest records, ascending (see above). count <= 0 reads nothing.
    [[nodiscard]] std::vector<BoardRecord> ReadLast(int count) const;
    // The same as the read form: one JSON object {"<uid>": {"Name": ..., "TypeSpeed": ...}, ...} in that order.
    [[nodiscard]] std::string ReadLastJson(int count) const;
    [[nodiscard]] std::size_t RecordCount() const;

    // Changes whenever the records may have changed: a write, removal, ban or import through this store, or a
    // commit by another connection to the same file (the operator's commands while a service runs).
    [[nodiscard]] std::pair<long long, unsigned long long> Version() const;

    // Takes uid's record off the board; false when it had none. The user may write again.
    bool RemoveRecord(std::string_view uid);
    // Hides uid's record from every read and refuses its writes from now on (403). True when it had a user or a
    // record. Throws BoardStoreError.
    bool Ban(std::string_view uid);

    // Puts records of the read form into the board without users (nobody can write them later): the
    // operator's reference records. Each entry is checked with the record rules; a bad entry is skipped and
    // named in `errors`. Returns how many were stored; a text that is not a JSON object stores none.
    int ImportRecords(std::string_view json, std::vector<std::string>* errors = nullptr);

    // Serialises the read form of `records` (for the service and the tests).
    [[nodiscard]] static std::string ToJson(const std::vector<BoardRecord>& records);

private:
    void Exec(const char* sql);
    void PutRecord(const std::string& uid, const BoardRecord& record);

    BoardRules rules_;
    bool readOnly_ = false;
    mutable std::mutex mutex_;
    unsigned long long changes_ = 0;  // under mutex_
    sqlite3* db_ = nullptr;
};

}  // namespace Engine::Cloud
