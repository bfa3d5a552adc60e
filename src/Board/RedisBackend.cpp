#include "Board/RedisBackend.h"

#include <hiredis/hiredis.h>
#include <pthread.h>
#include <signal.h>
#include <sodium.h>

#include <algorithm>
#include <cmath>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <exception>

#include <nlohmann/json.hpp>

#include "Engine/Storage/JsonText.h"

namespace Board {

namespace {

using ordered_json = nlohmann::ordered_json;

constexpr const char* kUsers = "{typebattle-board}:users";
constexpr const char* kRecords = "{typebattle-board}:records";
constexpr const char* kSpeeds = "{typebattle-board}:speeds";
constexpr const char* kWrites = "{typebattle-board}:writes";
constexpr const char* kVersion = "{typebattle-board}:version";
constexpr const char* kBanned = "{typebattle-board}:banned";
constexpr std::int64_t kWriteSpan = std::int64_t{1} << 40;
// How often the watch reads the version, and how long after its GET was sent a read may rely on it.
constexpr auto kWatchEvery = std::chrono::milliseconds(10);
constexpr auto kWatchedFor = std::chrono::milliseconds(50);

// The board's version, then the fastest ARGV[1] uids, fastest first, each followed by its record (false when
// the record is missing). One script, so the version always matches the records.
constexpr const char* kReadScript =
    "local out = {redis.call('GET', KEYS[3]) or ''}\n"
    "local ids = redis.call('ZREVRANGE', KEYS[1], 0, tonumber(ARGV[1]) - 1)\n"
    "for first = 1, #ids, 1000 do\n"  // unpack takes a few thousand values at most
    "  local last = math.min(first + 999, #ids)\n"
    "  local records = redis.call('HMGET', KEYS[2], unpack(ids, first, last))\n"
    "  for i = first, last do out[2 * i] = ids[i]; out[2 * i + 1] = records[i - first + 1] end\n"
    "end\n"
    "return out\n";

// One token bucket, the same arithmetic as RateLimiter: KEYS[1] the bucket; ARGV burst, seconds per token, the
// time in seconds (empty: the server's clock). Returns 0 when one action was spent, otherwise the whole seconds
// until one may be. The numbers are kept with all their digits, so that a bucket refills exactly on time.
constexpr const char* kTakeScript =
    "local burst, refill, now = tonumber(ARGV[1]), tonumber(ARGV[2]), tonumber(ARGV[3])\n"
    "if not now then\n"
    "  if redis.replicate_commands then redis.replicate_commands() end\n"  // writes after TIME (before Redis 7)
    "  local t = redis.call('TIME'); now = tonumber(t[1]) + tonumber(t[2]) / 1000000\n"
    "end\n"
    "local state = redis.call('HMGET', KEYS[1], 'tokens', 'updated')\n"
    "local tokens, updated = tonumber(state[1]), tonumber(state[2])\n"
    "if not tokens or not updated then tokens, updated = burst, now\n"
    "elseif now > updated then tokens = math.min(burst, tokens + (now - updated) / refill); updated = now end\n"
    "local wait = 0\n"
    "if tokens >= 1 then tokens = tokens - 1 else wait = math.ceil((1 - tokens) * refill) end\n"
    "redis.call('HSET', KEYS[1], 'tokens', string.format('%.17g', tokens), 'updated', string.format('%.17g', updated))\n"
    "redis.call('PEXPIRE', KEYS[1], string.format('%.0f', math.ceil((burst - tokens) * refill * 1000) + 1000))\n"
    "return wait\n";

std::string ReplyText(const redisReply* reply) {
    return reply->type == REDIS_REPLY_STRING ? std::string(reply->str, reply->len) : std::string();
}

struct ReplyDeleter {
    void operator()(redisReply* reply) const { freeReplyObject(reply); }
};
using Reply = std::unique_ptr<redisReply, ReplyDeleter>;

}  // namespace

// One pooled connection for the length of a call; returned to the pool unless it failed.
class RedisBackend::Connection {
public:
    explicit Connection(RedisBackend& owner) : owner_(owner), context_(owner.Acquire()) {}
    // A call that threw may have left replies unread: that connection is dropped, never reused.
    ~Connection() { owner_.Release(context_, std::uncaught_exceptions() > exceptions_); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Runs one command; throws BackendError when the connection fails or Redis answers with an error.
    Reply Command(const std::vector<std::string_view>& args) {
        Append(args);
        // Next hands out the oldest unread reply, so Command fits only while no appended command
        // still waits for its own.
        return Next();
    }
    void Append(const std::vector<std::string_view>& args) {
        std::vector<const char*> argv;
        std::vector<std::size_t> lengths;
        for (std::string_view a : args) {
            argv.push_back(a.data());
            lengths.push_back(a.size());
        }
        // hiredis formats the command into its output buffer here, so the views need to live only
        // until this returns. The explicit lengths let the raw hash bytes contain zeros.
        if (redisAppendCommandArgv(context_, static_cast<int>(args.size()), argv.data(), lengths.data()) != REDIS_OK) Fail();
    }
    Reply Next() {
        void* raw = nullptr;
        if (redisGetReply(context_, &raw) != REDIS_OK || raw == nullptr) Fail();
        Reply reply(static_cast<redisReply*>(raw));
        if (reply->type == REDIS_REPLY_ERROR) throw BackendError("redis: " + std::string(reply->str, reply->len));
        return reply;
    }

    // Runs `commands` as one MULTI/EXEC transaction; returns EXEC's array of their replies.
    Reply Transaction(const std::vector<std::vector<std::string_view>>& commands) {
        Append({"MULTI"});
        for (const auto& command : commands) Append(command);
        Append({"EXEC"});
        for (std::size_t i = 0; i <= commands.size(); ++i) Next();
        Reply done = Next();
        if (done->type != REDIS_REPLY_ARRAY || done->elements != commands.size()) throw BackendError("redis: a transaction failed");
        return done;
    }

private:
    [[noreturn]] void Fail() {
        // The context is unusable after an I/O or protocol error; Release drops it.
        throw BackendError("redis: " + std::string(context_->errstr[0] ? context_->errstr : "the connection failed"));
    }

    RedisBackend& owner_;
    redisContext* context_;
    // Counted at construction, so a Connection made while another exception is already unwinding
    // is not taken for a failed one.
    int exceptions_ = std::uncaught_exceptions();
};

RedisBackend::RedisBackend(std::string host, int port, BoardRules rules, ClockSource clock)
    : host_(std::move(host)), port_(port), rules_(rules), clock_(std::move(clock)) {
    if (sodium_init() < 0) throw BackendError("board: the random source is not available");
    {
        Connection connection(*this);
        Reply pong = connection.Command({"PING"});
        (void)pong;
    }
    // The watch takes no signals: they stay with the threads of the program that wait for them.
    sigset_t all, previous;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &previous);
    watcher_ = std::thread([this] { Watch(); });
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

RedisBackend::~RedisBackend() {
    {
        std::lock_guard lock(watchMutex_);
        stopping_ = true;
    }
    watchWake_.notify_all();
    watcher_.join();
    for (redisContext* context : idle_) redisFree(context);
}

Clock::time_point RedisBackend::Now() const { return clock_ ? clock_() : Clock::now(); }

void RedisBackend::Changed() {
    std::lock_guard lock(cacheMutex_);
    ++changes_;
}

void RedisBackend::Watch() {
    std::unique_lock lock(watchMutex_);
    while (!stopping_) {
        lock.unlock();
        std::uint64_t changes = 0;
        {
            std::lock_guard cache(cacheMutex_);
            changes = changes_;
        }
        const Clock::time_point sentAt = Now();
        Watched seen{false, {}, sentAt, changes};
        try {
            Connection connection(*this);
            seen.version = ReplyText(connection.Command({"GET", kVersion}).get());
            seen.valid = true;
        } catch (const BackendError&) {
            // Redis cannot be reached: the reads ask for themselves, and fail as they should.
        }
        {
            std::lock_guard cache(cacheMutex_);
            watched_ = std::move(seen);
        }
        lock.lock();
        watchWake_.wait_for(lock, kWatchEvery, [this] { return stopping_; });
    }
}

redisContext* RedisBackend::Acquire() {
    {
        std::lock_guard lock(mutex_);
        if (!idle_.empty()) {
            redisContext* context = idle_.back();
            idle_.pop_back();
            return context;
        }
    }
    // Two seconds for connecting, and again as the socket timeout of later commands. The connect
    // runs outside the lock, so a slow server does not block callers that take or return pooled
    // connections.
    const timeval timeout{2, 0};
    redisContext* context = redisConnectWithTimeout(host_.c_str(), port_, timeout);
    if (context == nullptr) throw BackendError("redis " + host_ + ":" + std::to_string(port_) + ": out of memory");
    if (context->err) {
        const std::string message = context->errstr;
        redisFree(context);
        throw BackendError("redis " + host_ + ":" + std::to_string(port_) + ": " + message);
    }
    redisSetTimeout(context, timeout);
    return context;
}

void RedisBackend::Release(redisContext* context, bool failed) {
    if (failed || context->err) {
        redisFree(context);
        return;
    }
    std::lock_guard lock(mutex_);
    idle_.push_back(context);
}

BoardCredentials RedisBackend::SignIn() {
    BoardCredentials credentials = Engine::Cloud::NewCredentials();
    const std::vector<unsigned char> hash = Engine::Cloud::SecretHash(credentials.secret);
    Connection connection(*this);
    // HSETNX: a uid that somehow exists already is never overwritten (128 random bits make it unheard of).
    Reply reply = connection.Command({"HSETNX", kUsers, credentials.uid,
                                      std::string_view(reinterpret_cast<const char*>(hash.data()), hash.size())});
    // HSETNX answers 1 for a new field and 0 for an existing one, so a collision ends in an error
    // and the credentials are not handed out.
    if (reply->type != REDIS_REPLY_INTEGER || reply->integer != 1) throw BackendError("redis: cannot store a user");
    return credentials;
}

std::optional<bool> RedisBackend::CheckSecret(std::string_view uid, std::string_view secret) {
    Connection connection(*this);
    Reply stored = connection.Command({"HGET", kUsers, uid});
    // Nothing means an unknown uid, false a wrong secret. Write answers these with 401 and 403,
    // while Authenticate turns both into false.
    if (stored->type != REDIS_REPLY_STRING) return std::nullopt;
    const std::vector<unsigned char> given = Engine::Cloud::SecretHash(secret);
    // The lengths are compared first because sodium_memcmp reads given.size() bytes from both
    // sides; its time does not depend on where they differ.
    return stored->len == given.size() && sodium_memcmp(stored->str, given.data(), given.size()) == 0;
}

bool RedisBackend::Authenticate(std::string_view uid, std::string_view secret) {
    if (uid.empty() || secret.empty()) return false;
    return CheckSecret(uid, secret).value_or(false);
}

BoardWriteResult RedisBackend::Write(std::string_view uid, std::string_view secret, std::string_view body) {
    if (uid.empty() || secret.empty()) return {401, "sign in first"};
    if (body.size() > rules_.maxBodyBytes) return {413, "the record is longer than " + std::to_string(rules_.maxBodyBytes) + " bytes"};
    const std::optional<bool> matches = CheckSecret(uid, secret);
    if (!matches) return {401, "unknown user"};
    if (!*matches) return {403, "the secret is not this user's"};
    {
        Connection connection(*this);
        Reply banned = connection.Command({"SISMEMBER", kBanned, uid});
        if (banned->type == REDIS_REPLY_INTEGER && banned->integer == 1) return {403, "this user may not write to the board"};
    }
    BoardRecord record;
    if (auto refusal = Engine::Cloud::ValidateRecordBody(body, rules_, &record)) return {400, *refusal};
    try {
        Connection connection(*this);
        PutRecord(connection, std::string(uid), record);
    } catch (const BackendError&) {
        return {500, "the board could not store the record"};
    }
    return {200, {}};
}

void RedisBackend::PutRecord(Connection& connection, const std::string& uid, const BoardRecord& record) {
    Reply counter = connection.Command({"INCR", kWrites});
    if (counter->type != REDIS_REPLY_INTEGER) throw BackendError("redis: the write counter is not a number");
    const std::int64_t write = counter->integer % kWriteSpan;
    const std::int64_t thousandths = std::llround(record.typeSpeed * 1000);
    // Below 2^53, so the score is exact in Redis's double.
    const std::string score = std::to_string(thousandths * kWriteSpan + (kWriteSpan - 1 - write));
    const std::string json = ordered_json{{"Name", record.name}, {"TypeSpeed", record.typeSpeed}}.dump();
    // A fresh random version with every change (never a counter that restarts when Redis loses its data), in
    // the same transaction, so a cached read is never taken for the new board.
    const std::string version = Engine::Cloud::RandomHex(16);
    connection.Transaction({{"HSET", kRecords, uid, json}, {"ZADD", kSpeeds, score, uid}, {"SET", kVersion, version}});
    Changed();
}

std::string RedisBackend::ReadLastJson(int count) {
    ordered_json object = ordered_json::object();
    if (count <= 0) return object.dump();
    const Clock::time_point now = Now();
    {
        std::lock_guard lock(cacheMutex_);
        if (cache_.count == count && watched_.valid && watched_.version == cache_.version && watched_.changes == changes_ &&
            now - watched_.sentAt <= kWatchedFor)
            return cache_.json;
    }
    Connection connection(*this);
    {
        std::unique_lock lock(cacheMutex_);
        if (cache_.count == count) {
            const std::string cachedVersion = cache_.version;
            lock.unlock();
            const std::string current = CurrentVersion(connection);
            lock.lock();
            if (current == cachedVersion && cache_.count == count && cache_.version == cachedVersion) return cache_.json;
        }
    }
    auto [version, records] = ReadVersioned(connection, count);
    for (const BoardRecord& r : records) object[r.uid] = ordered_json{{"Name", r.name}, {"TypeSpeed", r.typeSpeed}};
    std::string json = object.dump();
    std::lock_guard lock(cacheMutex_);
    cache_ = {count, std::move(version), json};
    return json;
}

std::string RedisBackend::CurrentVersion(Connection& connection) {
    std::unique_lock lock(versionMutex_);
    // A GET already under way was sent before this read arrived and may miss a write acknowledged just before
    // it: this read takes the answer of the next one.
    const std::uint64_t needed = versionSent_ + 1;
    while (versionDone_ < needed) {
        if (versionInFlight_) {
            versionReady_.wait(lock);
            continue;
        }
        versionInFlight_ = true;
        const std::uint64_t number = ++versionSent_;
        lock.unlock();
        std::string text;
        try {
            Reply reply = connection.Command({"GET", kVersion});
            text = ReplyText(reply.get());
        } catch (...) {
            lock.lock();
            versionInFlight_ = false;
            versionReady_.notify_all();  // a waiting read sends the next one
            throw;
        }
        lock.lock();
        versionInFlight_ = false;
        versionDone_ = number;
        versionText_ = std::move(text);
        versionReady_.notify_all();
    }
    return versionText_;
}

std::pair<std::string, std::vector<BoardRecord>> RedisBackend::ReadVersioned(Connection& connection, int count) {
    const std::string limit = std::to_string(count);
    Reply reply = connection.Command({"EVAL", kReadScript, "3", kSpeeds, kRecords, kVersion, limit});
    if (reply->type != REDIS_REPLY_ARRAY || reply->elements == 0) throw BackendError("redis: the board read gave no list");
    // The reply is fastest first, the earlier of equal speeds first. A record that is missing or damaged
    // (someone else wrote to these keys) is left out rather than handed to the clients.
    std::vector<BoardRecord> records;
    for (std::size_t i = 1; i + 1 < reply->elements; i += 2) {
        const redisReply* id = reply->element[i];
        const redisReply* value = reply->element[i + 1];
        if (id->type != REDIS_REPLY_STRING || value->type != REDIS_REPLY_STRING) continue;
        BoardRecord record;
        if (Engine::Cloud::ValidateRecordBody(std::string_view(value->str, value->len), rules_, &record)) continue;
        record.uid.assign(id->str, id->len);
        records.push_back(std::move(record));
    }
    // The read form is slowest first; the stable sort keeps the earlier of equal speeds first.
    std::stable_sort(records.begin(), records.end(), [](const BoardRecord& a, const BoardRecord& b) { return a.typeSpeed < b.typeSpeed; });
    return {ReplyText(reply->element[0]), std::move(records)};
}

std::vector<BoardRecord> RedisBackend::ReadLast(int count) {
    if (count <= 0) return {};
    Connection connection(*this);
    return ReadVersioned(connection, count).second;
}

bool RedisBackend::RemoveRecord(std::string_view uid) {
    Connection connection(*this);
    const std::string version = Engine::Cloud::RandomHex(16);
    Reply done = connection.Transaction({{"HDEL", kRecords, uid}, {"ZREM", kSpeeds, uid}, {"SET", kVersion, version}});
    Changed();
    return done->element[0]->type == REDIS_REPLY_INTEGER && done->element[0]->integer > 0;
}

bool RedisBackend::Ban(std::string_view uid) {
    Connection connection(*this);
    const std::string version = Engine::Cloud::RandomHex(16);
    Reply done = connection.Transaction(
        {{"SADD", kBanned, uid}, {"ZREM", kSpeeds, uid}, {"HEXISTS", kUsers, uid}, {"HEXISTS", kRecords, uid}, {"SET", kVersion, version}});
    Changed();
    const auto yes = [&](std::size_t i) { return done->element[i]->type == REDIS_REPLY_INTEGER && done->element[i]->integer > 0; };
    return yes(2) || yes(3);
}

int RedisBackend::ImportRecords(std::string_view json, std::vector<std::string>* errors) {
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
    Connection connection(*this);
    int stored = 0;
    for (const auto& [uid, value] : object.items()) {
        if (uid.empty()) {
            if (errors) errors->push_back("a record without a user identifier");
            continue;
        }
        BoardRecord record;
        if (auto refusal = Engine::Cloud::ValidateRecordBody(value.dump(), rules_, &record)) {
            if (errors) errors->push_back(uid + ": " + *refusal);
            continue;
        }
        PutRecord(connection, uid, record);
        ++stored;
    }
    return stored;
}

std::optional<int> RedisBackend::TakeSharedLimit(std::string_view kind, std::string_view key, const RateLimit& limit) {
    const auto text = [](double value) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.17g", value);
        return std::string(buffer);
    };
    const std::string bucket = "{typebattle-board}:limit:" + std::string(kind) + ":" + std::string(key);
    const std::string now = clock_ ? text(std::chrono::duration<double>(clock_().time_since_epoch()).count()) : std::string();
    Connection connection(*this);
    Reply reply = connection.Command({"EVAL", kTakeScript, "1", bucket, text(limit.burst), text(limit.refillSeconds), now});
    if (reply->type != REDIS_REPLY_INTEGER) throw BackendError("redis: a limit count gave no number");
    return static_cast<int>(std::max<long long>(0, reply->integer));
}

}  // namespace Board
