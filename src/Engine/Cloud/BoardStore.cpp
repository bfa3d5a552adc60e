/*
 * Stores a board of typing speeds in one SQLite database, with at most one record per user. SignIn
 * issues random credentials and keeps only a hash of the secret. Write then checks the user, the
 * secret, the ban list and the JSON body, in that order, before PutRecord replaces the user's
 * record. ReadLast and ToJson turn the fastest records into JSON, and ImportRecords reads that
 * same shape back. The methods share one connection under mutex_; PutRecord takes no lock itself,
 * so its callers must already hold it.
 */
#include "Engine/Cloud/BoardStore.h"

#include <sodium.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "Engine/Storage/JsonText.h"

#include "Engine/Text/Unicode.h"
#include "Engine/UI/Utf8.h"

namespace Engine::Cloud {

namespace {

using ordered_json = nlohmann::ordered_json;

std::string Hex(const unsigned char* bytes, std::size_t size) {
    // sodium_bin2hex also writes a terminating zero, so the buffer is one character longer than
    // the digits and the zero is dropped afterwards: 16 bytes need 33 characters and return 32.
    std::string out(size * 2 + 1, '\0');
    sodium_bin2hex(out.data(), out.size(), bytes, size);
    out.pop_back();
    return out;
}

// One prepared statement, finalised on every path.
class Statement {
public:
    // A failed prepare leaves stmt_ null, so throwing here leaks nothing although the destructor
    // does not run.
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK)
            throw BoardStoreError(std::string("board: cannot prepare a statement: ") + sqlite3_errmsg(db));
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void Text(int index, std::string_view text) {
        // Parameters count from 1. SQLITE_TRANSIENT makes SQLite copy the bytes, so a temporary
        // may be bound and be gone before Step runs.
        sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    void Blob(int index, const std::vector<unsigned char>& blob) {
        sqlite3_bind_blob(stmt_, index, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
    }
    void Int(int index, long long value) { sqlite3_bind_int64(stmt_, index, value); }
    int Step() { return sqlite3_step(stmt_); }
    [[nodiscard]] sqlite3_stmt* get() const { return stmt_; }
    [[nodiscard]] std::string ColumnText(int column) const {
        // Columns count from 0. The text is fetched before its byte count, so that the count
        // belongs to the UTF-8 form; a NULL column reads as an empty string.
        const auto* text = sqlite3_column_text(stmt_, column);
        return text ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace

std::string RandomHex(std::size_t bytes) {
    std::vector<unsigned char> buffer(bytes);
    randombytes_buf(buffer.data(), buffer.size());
    return Hex(buffer.data(), buffer.size());
}

// Uses neither key nor salt: the same secret must give the same bytes again, because Authenticate
// hashes what it is given and compares. Changing the algorithm or the length locks out every
// stored user.
std::vector<unsigned char> SecretHash(std::string_view secret) {
    std::vector<unsigned char> hash(crypto_generichash_BYTES);
    crypto_generichash(hash.data(), hash.size(), reinterpret_cast<const unsigned char*>(secret.data()), secret.size(), nullptr, 0);
    return hash;
}

// In hex digits, the uid is 32 characters long and the secret 64.
BoardCredentials NewCredentials() { return BoardCredentials{RandomHex(16), RandomHex(32)}; }

// The limit counts code points, not bytes, so a two-byte Cyrillic letter counts once. An empty
// name is refused.
bool IsValidRecordName(std::string_view name, int maxCodePoints) {
    const std::vector<char32_t> cps = Utf8::Decode(name);
    if (cps.empty() || static_cast<int>(cps.size()) > maxCodePoints) return false;
    // Decode turns malformed bytes into U+FFFD, which is not a letter: a malformed name is refused.
    return std::all_of(cps.begin(), cps.end(), [](char32_t c) { return c == U'_' || Text::IsLetterOrDecimalDigit(c); });
}

namespace {
// Shared by NameRefusal, which writes the sentence, and NameLimitOf, which reads the limit back
// out of it, so the two cannot drift apart.
constexpr std::string_view kNameRefusalHead = "Name must be 1 to ";
}

std::string NameRefusal(int maxCodePoints) {
    return std::string(kNameRefusalHead) + std::to_string(maxCodePoints) + " letters, digits or '_'";
}

// Finds the sentence anywhere in the text, so a prefix such as the uid that ImportRecords puts in
// front does no harm. A refusal for another reason yields nullopt.
std::optional<int> NameLimitOf(std::string_view refusal) {
    const std::size_t at = refusal.find(kNameRefusalHead);
    if (at == std::string_view::npos) return std::nullopt;
    int limit = 0;
    std::size_t i = at + kNameRefusalHead.size();
    // Reading stops once the limit has reached 100000, so it never exceeds 999999 and cannot
    // overflow an int.
    for (; i < refusal.size() && refusal[i] >= '0' && refusal[i] <= '9' && limit < 100000; ++i) limit = limit * 10 + (refusal[i] - '0');
    if (i == at + kNameRefusalHead.size() || limit < 1) return std::nullopt;
    return limit;
}

// Returns the reason for refusal, or nullopt when the body is acceptable. `out` may be null; it is
// written only after every check has passed, and its uid is left to the caller.
std::optional<std::string> ValidateRecordBody(std::string_view body, const BoardRules& rules, BoardRecord* out) {
    if (body.size() > rules.maxBodyBytes) return "the record is longer than " + std::to_string(rules.maxBodyBytes) + " bytes";
    // With exceptions turned off, a syntax error comes back as a discarded value, tested next.
    const ordered_json record = ordered_json::parse(body, nullptr, false);
    if (record.is_discarded()) return std::string("the record is not JSON");
    if (!record.is_object()) return std::string("the record is not a JSON object");
    // Two members in total with both names present means that there is no room for an extra one.
    if (record.size() != 2 || !record.contains("Name") || !record.contains("TypeSpeed"))
        return std::string("the record must have exactly the members Name and TypeSpeed");
    const ordered_json& name = record["Name"];
    const ordered_json& speed = record["TypeSpeed"];
    if (!name.is_string()) return std::string("Name is not a text");
    if (!IsValidRecordName(name.get_ref<const std::string&>(), rules.nameMaxCodePoints))
        return NameRefusal(rules.nameMaxCodePoints);
    if (!speed.is_number()) return std::string("TypeSpeed is not a number");
    const double value = speed.get<double>();
    if (!std::isfinite(value) || value < 0 || value > rules.maxTypeSpeed)
        return "TypeSpeed must be a number from 0 to " + ordered_json(rules.maxTypeSpeed).dump();
    const double thousandths = value * 1000;
    // Most decimal fractions have no exact double, hence the tolerance: 12.345 gives about 12345
    // and passes, while 1.2345 gives 1234.5, is half a unit off and is refused.
    if (std::fabs(thousandths - std::nearbyint(thousandths)) > 1e-6) return std::string("TypeSpeed has more than three decimals");
    if (out) {
        out->name = name.get<std::string>();
        // Snaps the value to whole thousandths, the unit in which PutRecord stores it.
        out->typeSpeed = std::nearbyint(thousandths) / 1000;
    }
    return std::nullopt;
}

namespace {
// Only these say the file itself is bad; anything else (full, I/O, read-only, permissions) is the disk's.
bool IsDamage(sqlite3* db) {
    // The low byte of an extended result code is its primary code: SQLITE_CORRUPT_VTAB is 267, and
    // 267 & 0xFF is 11, SQLITE_CORRUPT. A null handle means that SQLite could not allocate one,
    // which is not damage.
    const int code = db ? sqlite3_errcode(db) & 0xFF : SQLITE_NOMEM;
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
}

// A URI that opens `file` as an unchanging file: no journal, no lock, nothing written beside it.
std::string ImmutableUri(const std::filesystem::path& file) {
    std::string uri = "file:";
    // Bytes are read as unsigned, so those from 0x80 up are not mistaken for control characters
    // and pass through unchanged.
    for (const unsigned char c : file.string()) {
        // Unescaped, these characters would start an escape, the query or the fragment and cut the
        // path short. For example, "a#1.db" becomes "file:a%231.db?immutable=1".
        if (c == '%' || c == '?' || c == '#' || c < 0x20) {
            static constexpr char kHex[] = "0123456789ABCDEF";
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        } else {
            uri += static_cast<char>(c);
        }
    }
    return uri + "?immutable=1";
}
}  // namespace

BoardStore::BoardStore(const std::filesystem::path& file, BoardRules rules, bool readOnly) : rules_(rules), readOnly_(readOnly) {
    if (sodium_init() < 0) throw BoardStoreError("board: the random source is not available");
    const int flags = readOnly ? SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_FULLMUTEX
                               : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    const std::string name = readOnly ? ImmutableUri(file) : file.string();
    if (sqlite3_open_v2(name.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        // A failed open usually still leaves a handle, which holds the error and must be closed.
        // The message and the damage flag are therefore taken before the close.
        const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        const bool damaged = IsDamage(db_);
        sqlite3_close(db_);
        db_ = nullptr;
        throw BoardStoreError("board " + file.string() + ": cannot open: " + message, damaged);
    }
    // Waits up to five seconds for a lock held by another connection before a statement fails as
    // busy.
    sqlite3_busy_timeout(db_, 5000);
    if (readOnly) {
        // Read something, so that a file that is not a board is found out here rather than at the first read.
        char* message = nullptr;
        if (sqlite3_exec(db_, "SELECT COUNT(*) FROM records", nullptr, nullptr, &message) != SQLITE_OK) {
            const std::string text = message ? message : "unknown error";
            sqlite3_free(message);
            // A sound database that merely lacks the records table fails with a general SQL error,
            // so it is reported as not damaged.
            const bool damaged = IsDamage(db_);
            sqlite3_close(db_);
            db_ = nullptr;
            throw BoardStoreError("board " + file.string() + ": " + text, damaged);
        }
        return;
    }
    try {
        // Write-ahead logging lets other connections read while this one writes. It needs a real
        // file, so an in-memory database is left out.
        if (file != ":memory:") Exec("PRAGMA journal_mode=WAL");
        Exec("CREATE TABLE IF NOT EXISTS users (uid TEXT PRIMARY KEY, secret_hash BLOB NOT NULL)");
        // seq orders equal speeds by write; speed is in thousandths.
        Exec("CREATE TABLE IF NOT EXISTS records (uid TEXT PRIMARY KEY, name TEXT NOT NULL, speed INTEGER NOT NULL, seq INTEGER NOT NULL)");
        // Matches the ORDER BY in ReadLast, so the fastest records can be taken from the index
        // without sorting the table.
        Exec("CREATE INDEX IF NOT EXISTS records_by_speed ON records (speed DESC, seq ASC)");
        Exec("CREATE TABLE IF NOT EXISTS banned (uid TEXT PRIMARY KEY)");
    } catch (const BoardStoreError& e) {
        const bool damaged = IsDamage(db_);
        // The destructor does not run when a constructor throws, so the connection has to be
        // closed here.
        sqlite3_close(db_);
        db_ = nullptr;
        throw BoardStoreError("board " + file.string() + ": " + e.what(), damaged);
    }
}

BoardStore::~BoardStore() { sqlite3_close(db_); }

void BoardStore::Exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        // SQLite allocated the message, so it is copied before being freed. The constructor adds
        // the file name and the damage flag to the bare text.
        std::string text = message ? message : "unknown error";
        sqlite3_free(message);
        throw BoardStoreError(text);
    }
}

// The returned value is the only copy of the plain secret, so a lost one cannot be recovered from
// the database. Should a uid ever repeat, the primary key refuses it and this throws.
BoardCredentials BoardStore::SignIn() {
    BoardCredentials credentials = NewCredentials();
    std::lock_guard lock(mutex_);
    Statement insert(db_, "INSERT INTO users (uid, secret_hash) VALUES (?1, ?2)");
    insert.Text(1, credentials.uid);
    insert.Blob(2, SecretHash(credentials.secret));
    if (insert.Step() != SQLITE_DONE) throw BoardStoreError(std::string("board: cannot store a user: ") + sqlite3_errmsg(db_));
    return credentials;
}

bool BoardStore::Authenticate(std::string_view uid, std::string_view secret) const {
    if (uid.empty() || secret.empty()) return false;
    std::lock_guard lock(mutex_);
    Statement select(db_, "SELECT secret_hash FROM users WHERE uid = ?1");
    select.Text(1, uid);
    if (select.Step() != SQLITE_ROW) return false;
    // The blob belongs to the statement and stays valid only until that is stepped again or
    // finalised, so the comparison must happen while `select` is alive.
    const auto* stored = static_cast<const unsigned char*>(sqlite3_column_blob(select.get(), 0));
    const int size = sqlite3_column_bytes(select.get(), 0);
    const std::vector<unsigned char> given = SecretHash(secret);
    // The size is checked first because the comparison reads given.size() bytes from the stored
    // blob. sodium_memcmp takes the same time wherever the bytes differ.
    return stored && size == static_cast<int>(given.size()) && sodium_memcmp(stored, given.data(), given.size()) == 0;
}

// Answers with HTTP-style status codes, cheapest checks first; the body is parsed only for a known
// user with the right secret and no ban.
BoardWriteResult BoardStore::Write(std::string_view uid, std::string_view secret, std::string_view body) {
    if (uid.empty() || secret.empty()) return {401, "sign in first"};
    if (body.size() > rules_.maxBodyBytes) return {413, "the record is longer than " + std::to_string(rules_.maxBodyBytes) + " bytes"};
    {
        // The lock ends with this block because Authenticate, called next, takes the same mutex.
        std::lock_guard lock(mutex_);
        Statement select(db_, "SELECT 1 FROM users WHERE uid = ?1");
        select.Text(1, uid);
        if (select.Step() != SQLITE_ROW) return {401, "unknown user"};
    }
    if (!Authenticate(uid, secret)) return {403, "the secret is not this user's"};
    {
        std::lock_guard lock(mutex_);
        Statement banned(db_, "SELECT 1 FROM banned WHERE uid = ?1");
        banned.Text(1, uid);
        if (banned.Step() == SQLITE_ROW) return {403, "this user may not write to the board"};
    }
    BoardRecord record;
    if (auto refusal = ValidateRecordBody(body, rules_, &record)) return {400, *refusal};
    try {
        std::lock_guard lock(mutex_);
        PutRecord(std::string(uid), record);
    } catch (const BoardStoreError& e) {
        return {500, "the board could not store the record"};
    }
    return {200, {}};
}

// The new record replaces the old one even when it is slower. It also gets a fresh seq, one above
// the highest, or 1 in an empty table: with seqs 1 to 3 stored, the user at 1 who writes again
// moves to 4, behind others of equal speed.
void BoardStore::PutRecord(const std::string& uid, const BoardRecord& record) {
    Statement upsert(db_,
                     "INSERT INTO records (uid, name, speed, seq) VALUES (?1, ?2, ?3, (SELECT IFNULL(MAX(seq), 0) + 1 FROM records)) "
                     "ON CONFLICT(uid) DO UPDATE SET name = excluded.name, speed = excluded.speed, seq = excluded.seq");
    upsert.Text(1, uid);
    upsert.Text(2, record.name);
    upsert.Int(3, std::llround(record.typeSpeed * 1000));
    if (upsert.Step() != SQLITE_DONE) throw BoardStoreError(std::string("board: cannot store a record: ") + sqlite3_errmsg(db_));
    ++changes_;
}

std::vector<BoardRecord> BoardStore::ReadLast(int count) const {
    std::vector<BoardRecord> records;
    if (count <= 0) return records;
    std::lock_guard lock(mutex_);
    // Takes the fastest `count` records, which are then turned round: speeds 50, 70 and 60 with a
    // count of 2 select 70 and 60 and return 60, 70. Banned users are filtered out before the
    // limit, so they use up no places.
    Statement select(db_,
                     "SELECT uid, name, speed FROM records WHERE uid NOT IN (SELECT uid FROM banned) "
                     "ORDER BY speed DESC, seq ASC LIMIT ?1");
    select.Int(1, count);
    while (select.Step() == SQLITE_ROW)
        records.push_back({select.ColumnText(0), select.ColumnText(1), static_cast<double>(sqlite3_column_int64(select.get(), 2)) / 1000});
    // Slowest first; the stable sort keeps the earlier of equal speeds first.
    std::stable_sort(records.begin(), records.end(), [](const BoardRecord& a, const BoardRecord& b) { return a.typeSpeed < b.typeSpeed; });
    return records;
}

std::string BoardStore::ReadLastJson(int count) const { return ToJson(ReadLast(count)); }

// Counts banned users' records too, so it can exceed what ReadLast returns.
std::size_t BoardStore::RecordCount() const {
    std::lock_guard lock(mutex_);
    Statement select(db_, "SELECT COUNT(*) FROM records");
    return select.Step() == SQLITE_ROW ? static_cast<std::size_t>(sqlite3_column_int64(select.get(), 0)) : 0;
}

// Only the record goes; the user's credentials remain, so a later Write can put one back.
bool BoardStore::RemoveRecord(std::string_view uid) {
    std::lock_guard lock(mutex_);
    Statement remove(db_, "DELETE FROM records WHERE uid = ?1");
    remove.Text(1, uid);
    if (remove.Step() != SQLITE_DONE) throw BoardStoreError(std::string("board: cannot remove a record: ") + sqlite3_errmsg(db_));
    ++changes_;
    return sqlite3_changes(db_) > 0;
}

// Bans even a uid that is not known yet; the result only tells whether it was. The record stays in
// its table, hidden by ReadLast.
bool BoardStore::Ban(std::string_view uid) {
    std::lock_guard lock(mutex_);
    // Imported records have no row in users, so both tables are searched.
    Statement known(db_, "SELECT 1 FROM users WHERE uid = ?1 UNION SELECT 1 FROM records WHERE uid = ?1");
    known.Text(1, uid);
    const bool exists = known.Step() == SQLITE_ROW;
    Statement ban(db_, "INSERT OR IGNORE INTO banned (uid) VALUES (?1)");
    ban.Text(1, uid);
    if (ban.Step() != SQLITE_DONE) throw BoardStoreError(std::string("board: cannot ban a user: ") + sqlite3_errmsg(db_));
    ++changes_;
    return exists;
}

// data_version moves when another connection commits to the file, but not for this connection's
// own writes, which changes_ counts. Compare the whole pair with an earlier one from the same
// store; a difference in either half means the board may have changed.
std::pair<long long, unsigned long long> BoardStore::Version() const {
    std::lock_guard lock(mutex_);
    Statement version(db_, "PRAGMA data_version");
    return {version.Step() == SQLITE_ROW ? sqlite3_column_int64(version.get(), 0) : -1, changes_};
}

std::string BoardStore::ToJson(const std::vector<BoardRecord>& records) {
    ordered_json object = ordered_json::object();
    // ordered_json keeps insertion order, so the members stay slowest first. ImportRecords stores
    // them in that order, which also preserves the order among equal speeds.
    for (const BoardRecord& r : records) object[r.uid] = ordered_json{{"Name", r.name}, {"TypeSpeed", r.typeSpeed}};
    return object.dump();
}

// Returns how many records were stored. A bad record is reported and skipped while the rest go in.
// Neither secrets nor bans are checked, and no users are created.
int BoardStore::ImportRecords(std::string_view json, std::vector<std::string>* errors) {
    // The parsed value is copied and dumped recursively: a file nested thousands of levels deep would
    // overflow the stack.
    if (!Engine::JsonNestingWithinLimit(json)) {
        if (errors) errors->push_back("the records nest deeper than " + std::to_string(Engine::kMaxJsonDepth) + " levels");
        return 0;
    }
    const ordered_json object = ordered_json::parse(json, nullptr, false);
    if (object.is_discarded() || !object.is_object()) {
        if (errors) errors->push_back("the records are not a JSON object");
        return 0;
    }
    int stored = 0;
    // Held for the whole loop, so other threads using this store see no half-finished import.
    // PutRecord takes no lock, which makes calling it here possible.
    std::lock_guard lock(mutex_);
    for (const auto& [uid, value] : object.items()) {
        BoardRecord record;
        if (uid.empty()) {
            if (errors) errors->push_back("a record without a user identifier");
            continue;
        }
        // Dumping the value back to text lets it go through the same checks as a written body; the
        // size limit thus applies to the compact form, not to the spacing in the input.
        if (auto refusal = ValidateRecordBody(value.dump(), rules_, &record)) {
            if (errors) errors->push_back(uid + ": " + *refusal);
            continue;
        }
        try {
            PutRecord(uid, record);
            ++stored;
        } catch (const BoardStoreError& e) {
            if (errors) errors->push_back(uid + ": " + e.what());
        }
    }
    return stored;
}

}  // namespace Engine::Cloud
