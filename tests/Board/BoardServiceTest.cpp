// The board service over HTTP on the loopback address, once on SQLite and once on a private redis-server.
#include <gtest/gtest.h>

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "Board/BoardServer.h"
#include "Board/RedisBackend.h"
#include "Board/SqliteBackend.h"
#include "LoopbackHttp.h"
#include "RedisServerProcess.h"
#include "Scripts/Data/RecordData.h"

namespace {

using nlohmann::ordered_json;
using TestSupport::RedisServerProcess;

// Drives a real board server with HTTP requests and raw sockets and checks its answers, its limits
// and what its storage keeps. The fixture opens a backend, starts the server on a free port in a
// thread of its own and gives it a clock that moves when a case calls Advance, so hours of rate
// limiting pass at once. Most cases sign in, write with the secret they were given and read the
// board back; those about limits call Start again with their own options on the same backend. The
// parameter declared here picks the storage, so the shared cases hold both backends to the same
// behaviour. Further cases cover address grouping, TLS, a shared SQLite file and damaged or shared
// Redis data.
enum class Storage { Sqlite, Redis };

// What a sign-in hands out: the uid names the record in the path, and the secret goes into the
// Authorization header. Both stay empty when the sign-in failed.
struct Credentials {
    std::string uid;
    std::string secret;
};

constexpr const char* kBoard = "/v1/boards/typeSpeedLeaderBoardUsers";

class BoardServiceTest : public ::testing::TestWithParam<Storage> {
protected:
    static void SetUpTestSuite() {
        // One redis-server serves the whole suite, as starting a process for each case would be
        // slow; SetUp empties it instead. Without the program the pointer stays null and the Redis
        // cases are skipped.
        if (RedisServerProcess::Available()) redis_ = new RedisServerProcess();
    }
    static void TearDownTestSuite() {
        delete redis_;
        // The pointer must go back to null: RedisBoardTest inherits this pair and shares the
        // static member, so a stale value would pass the null check in SetUp.
        redis_ = nullptr;
    }

    void SetUp() override {
        if (GetParam() == Storage::Redis) {
            // A skip leaves SetUp here and the case body does not run, but GoogleTest still calls
            // TearDown, which therefore has to cope with no server and no backend.
            if (redis_ == nullptr) GTEST_SKIP() << "redis-server is not installed";
            ASSERT_TRUE(redis_->running()) << redis_->error();
            // Records, users and limit counts of the previous case would otherwise still be there,
            // since the process is shared.
            ASSERT_TRUE(redis_->FlushAll());
            // The limit counts live in Redis, on the test's clock.
            backend_ = std::make_unique<Board::RedisBackend>("127.0.0.1", redis_->port(), Board::BoardRules{}, TestClock());
        } else {
            // The process id keeps parallel runs apart. The name of a parameterised case ends in
            // /Sqlite, which adds a directory level, so create_directories is needed.
            dir_ = std::filesystem::temp_directory_path() /
                   ("tb-board-test-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
            // A run that was killed may have left a database here under a process id that has
            // since been reused.
            std::filesystem::remove_all(dir_);
            std::filesystem::create_directories(dir_);
            backend_ = std::make_unique<Board::SqliteBackend>(dir_ / "board.sqlite");
        }
        Start(Unlimited());
    }

    // Limits no case reaches but the rate-limit cases, which set their own.
    static Board::ServerOptions Unlimited() {
        Board::ServerOptions options;
        options.perAddress = {1000, 1};
        options.perUid = {1000, 1};
        return options;
    }

    void TearDown() override {
        // The server goes first because its workers use the backend; the backend goes before the
        // directory, so that the SQLite file is closed when it is deleted.
        StopServer();
        backend_.reset();
        // The path is empty in Redis cases and after a skip, and then there is nothing to delete.
        if (!dir_.empty()) std::filesystem::remove_all(dir_);
    }

    // (Re)starts the server with `options`, its clock replaced by the test's.
    void Start(Board::ServerOptions options) {
        // The old server has to finish before server_ is replaced. The backend and now_ are left
        // alone, so records and the time carry over a restart.
        StopServer();
        // Overwrites whatever clock and thread count the caller passed; cases that reason about
        // eight workers rely on the latter.
        options.clock = TestClock();
        options.threads = 8;
        server_ = std::make_unique<Board::BoardServer>(*backend_, options);
        // Port 0 lets the system choose a free one, so that test processes can run side by side.
        // The number changes with each Start, which is why it is kept in port_.
        port_ = server_->Bind("127.0.0.1", 0);
        ASSERT_GT(port_, 0);
        // Listen blocks, hence the thread. The loop after it holds the case back until the server
        // reports that it runs, so that no request or Stop comes too early.
        thread_ = std::thread([this] { server_->Listen(); });
        while (!server_->IsRunning()) std::this_thread::yield();
    }
    void StopServer() {
        // Reached with no server on the first Start of a case and in TearDown after a skip.
        if (!server_) return;
        // Stop makes Listen return, and the join waits for that. Destroying the server before the
        // join would pull it from under the thread still inside Listen.
        server_->Stop();
        thread_.join();
        server_.reset();
    }
    Board::ClockSource TestClock() {
        // The count of clock ticks is turned back into a time point on each call, so server
        // threads see an Advance at once.
        return [this] { return Board::Clock::time_point(Board::Clock::duration(now_.load())); };
    }
    // The cast changes milliseconds into the clock's own ticks, the unit of now_.
    void Advance(std::chrono::milliseconds time) { now_ += std::chrono::duration_cast<Board::Clock::duration>(time).count(); }

    // Each call makes a new client for the current port_, so a helper called after a restart does
    // not talk to the old port.
    httplib::Client Client() const { return httplib::Client("127.0.0.1", port_); }

    Credentials SignIn() {
        auto res = Client().Post("/v1/signin", "{}", "application/json");
        EXPECT_TRUE(res);
        // ASSERT needs a function returning void, so a failure is recorded with EXPECT and empty
        // credentials go back to the case.
        if (!res) return {};
        EXPECT_EQ(res->status, 200) << res->body;
        // With exceptions off, bad JSON gives a discarded value, which is not an object and so
        // ends in the check below.
        const ordered_json body = ordered_json::parse(res->body, nullptr, false);
        if (!body.is_object() || !body.contains("uid") || !body.contains("secret")) return {};
        return {body["uid"].get<std::string>(), body["secret"].get<std::string>()};
    }

    httplib::Result Put(const std::string& uid, const std::string& authorization, const std::string& body) {
        httplib::Headers headers;
        // An empty argument leaves the header out altogether, which is a different request from
        // one with an empty bearer token.
        if (!authorization.empty()) headers.emplace("Authorization", authorization);
        return Client().Put((std::string(kBoard) + "/" + uid).c_str(), headers, body, "application/json");
    }
    int Write(const Credentials& who, const std::string& body) {
        auto res = Put(who.uid, "Bearer " + who.secret, body);
        // No answer at all becomes -1, which cannot be mistaken for an HTTP status.
        return res ? res->status : -1;
    }
    int Write(const Credentials& who, const std::string& name, double speed) {
        return Write(who, ordered_json{{"Name", name}, {"TypeSpeed", speed}}.dump());
    }

    // The default query asks for a hundred records, the most a read gives, so on small boards it
    // returns everything.
    ordered_json Read(const std::string& query = "?orderBy=TypeSpeed&limitToLast=100") {
        auto res = Client().Get((std::string(kBoard) + query).c_str());
        EXPECT_TRUE(res);
        if (!res) return nullptr;
        EXPECT_EQ(res->status, 200) << res->body;
        EXPECT_EQ(res->get_header_value("Content-Type"), "application/json");
        return ordered_json::parse(res->body, nullptr, false);
    }

    static std::vector<std::string> Keys(const ordered_json& object) {
        std::vector<std::string> keys;
        // The order of the keys is the order of the board. It survives because ordered_json keeps
        // members as they came, whereas plain json would sort them by name.
        for (const auto& [key, value] : object.items()) keys.push_back(key);
        return keys;
    }

    // A refusal: the status and a JSON {"error": <non-empty text>}.
    static void ExpectRefusal(const httplib::Result& res, int status) {
        // ASSERT leaves this helper but not its caller, so a case that goes on to use the result
        // still runs after a failure here.
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, status) << res->body;
        const ordered_json body = ordered_json::parse(res->body, nullptr, false);
        ASSERT_TRUE(body.is_object()) << res->body;
        ASSERT_TRUE(body.contains("error")) << res->body;
        EXPECT_TRUE(body["error"].is_string() && !body["error"].get<std::string>().empty()) << res->body;
    }

    static RedisServerProcess* redis_;
    std::filesystem::path dir_;
    std::unique_ptr<Board::BoardBackend> backend_;
    std::unique_ptr<Board::BoardServer> server_;
    std::thread thread_;
    int port_ = 0;
    // Atomic because the case moves the time while server threads read it. It starts at zero and
    // goes forward with Advance alone.
    std::atomic<Board::Clock::rep> now_{0};
};

RedisServerProcess* BoardServiceTest::redis_ = nullptr;

bool IsLowerHex(const std::string& text) {
    // An empty text has no wrong character either, so it is ruled out first.
    return !text.empty() && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

TEST_P(BoardServiceTest, SignInGivesANewRandomUserEachTime) {
    const Credentials a = SignIn();
    const Credentials b = SignIn();
    // Two hex digits make a byte, so the uid holds 16 bytes and the secret 32.
    EXPECT_EQ(a.uid.size(), 32u);
    EXPECT_EQ(a.secret.size(), 64u);
    EXPECT_TRUE(IsLowerHex(a.uid) && IsLowerHex(a.secret));
    EXPECT_NE(a.uid, b.uid);
    EXPECT_NE(a.secret, b.secret);
    EXPECT_TRUE(backend_->Authenticate(a.uid, a.secret));
    // The secret is bound to its user: one that is valid for b must not open a.
    EXPECT_FALSE(backend_->Authenticate(a.uid, b.secret));
}

TEST_P(BoardServiceTest, RecordsReadBackSlowestFirstAndAWriteReplacesTheUsersRecord) {
    EXPECT_EQ(Read(), ordered_json::object());
    const Credentials fast = SignIn(), middle = SignIn(), slow = SignIn();
    // The writes come in the order middle, fast, slow, so an answer in order of arrival would fail
    // the check below.
    EXPECT_EQ(Write(middle, "Ваня", 5.0), 200);
    EXPECT_EQ(Write(fast, "Ann_1", 6.0), 200);
    EXPECT_EQ(Write(slow, "李小龍", 4.0), 200);

    ordered_json board = Read();
    EXPECT_EQ(Keys(board), (std::vector<std::string>{slow.uid, middle.uid, fast.uid}));
    // Comparing ordered_json objects also compares the order of the members, so Name has to come
    // before TypeSpeed.
    EXPECT_EQ(board[fast.uid], (ordered_json{{"Name", "Ann_1"}, {"TypeSpeed", 6.0}}));
    EXPECT_EQ(board[middle.uid]["Name"], "Ваня");
    EXPECT_EQ(board[slow.uid]["Name"], "李小龍");

    // The new speed is lower than the old 6.0 and still replaces it: the board keeps the latest
    // record, not the best. The user moves from the fast end to the slow end.
    EXPECT_EQ(Write(fast, "Ann_2", 3.5), 200);
    board = Read();
    EXPECT_EQ(Keys(board), (std::vector<std::string>{fast.uid, slow.uid, middle.uid}));
    EXPECT_EQ(board[fast.uid], (ordered_json{{"Name", "Ann_2"}, {"TypeSpeed", 3.5}}));

    // The client asks for the fastest N.
    EXPECT_EQ(Keys(Read("?orderBy=TypeSpeed&limitToLast=2")), (std::vector<std::string>{slow.uid, middle.uid}));
}

TEST_P(BoardServiceTest, EqualSpeedsKeepTheEarlierWriteHigher) {
    const Credentials first = SignIn(), second = SignIn(), third = SignIn(), slower = SignIn();
    EXPECT_EQ(Write(first, "First", 7.0), 200);
    // Writing the slower record between the equal ones shows that speed decides first and the time
    // of writing only among equals.
    EXPECT_EQ(Write(slower, "Slower", 3.0), 200);
    EXPECT_EQ(Write(second, "Second", 7.0), 200);
    EXPECT_EQ(Write(third, "Third", 7.0), 200);
    // Slowest first, and among equal speeds the earlier write first: the game's stable sort, fastest first,
    // then shows the earlier record above.
    const ordered_json board = Read();
    EXPECT_EQ(Keys(board), (std::vector<std::string>{slower.uid, first.uid, second.uid, third.uid}));
    // Runs the answer through the game's own reader, so that the order the server sends and the
    // sort the game does are checked together.
    const Assets::Scripts::Data::BoardRead shown = Assets::Scripts::Data::ReadBoard(board.dump());
    ASSERT_EQ(shown.records.size(), 4u);
    EXPECT_EQ(shown.records[0].first, first.uid);
    EXPECT_EQ(shown.records[1].first, second.uid);
    // More records at the slowest speed shown than the read takes: the earliest of them are kept.
    EXPECT_EQ(Keys(Read("?orderBy=TypeSpeed&limitToLast=2")), (std::vector<std::string>{first.uid, second.uid}));
}

TEST_P(BoardServiceTest, AReadGivesAtMostTheHundredFastest) {
    ordered_json records = ordered_json::object();
    // Speeds run from 0.01 to 1.50 in steps of 0.01. The hundred fastest are then u51 to u150, so
    // the read starts at u51 and ends at 1.5.
    for (int i = 1; i <= 150; ++i) records["u" + std::to_string(i)] = {{"Name", "P" + std::to_string(i)}, {"TypeSpeed", i / 100.0}};
    // Goes straight to the backend: 150 users would otherwise need 150 sign-ins and writes over
    // HTTP.
    ASSERT_EQ(backend_->ImportRecords(records.dump(), nullptr), 150);

    // Too large a count is cut down to a hundred, and a missing one means a hundred.
    for (const char* query : {"?orderBy=TypeSpeed&limitToLast=1000", "?orderBy=TypeSpeed"}) {
        const ordered_json board = Read(query);
        ASSERT_EQ(board.size(), 100u) << query;
        EXPECT_EQ(board.begin().key(), "u51") << query;
        EXPECT_EQ(board.back()["TypeSpeed"], 1.5) << query;
    }
}

TEST_P(BoardServiceTest, AQueryTheBoardCannotAnswerIsRefused) {
    // A count must be a whole positive number that fits the integer it is read into: 1000 is cut
    // down in the case above, but 99999999999 is refused, as are 0, -3 and a number with a letter
    // behind it.
    for (const char* query : {"?orderBy=Name&limitToLast=5", "?limitToLast=5", "?orderBy=TypeSpeed&limitToLast=abc",
                              "?orderBy=TypeSpeed&limitToLast=0", "?orderBy=TypeSpeed&limitToLast=-3",
                              "?orderBy=TypeSpeed&limitToLast=5x", "?orderBy=TypeSpeed&limitToLast=99999999999"}) {
        SCOPED_TRACE(query);
        ExpectRefusal(Client().Get((std::string(kBoard) + query).c_str()), 400);
    }
}

TEST_P(BoardServiceTest, AWriteNeedsTheUsersOwnSecret) {
    const Credentials owner = SignIn(), other = SignIn();
    ASSERT_EQ(Write(owner, "Owner", 2.0), 200);
    // The status tells two failures apart: 401 when no user can be made out, through a missing or
    // wrong scheme, an empty token or an unknown uid, and 403 when a known user is given a secret
    // that is not theirs.
    ExpectRefusal(Put(owner.uid, "", R"({"Name":"X","TypeSpeed":6})"), 401);
    ExpectRefusal(Put(owner.uid, "Basic " + owner.secret, R"({"Name":"X","TypeSpeed":6})"), 401);
    ExpectRefusal(Put(owner.uid, "Bearer ", R"({"Name":"X","TypeSpeed":6})"), 401);
    ExpectRefusal(Put(owner.uid, "Bearer " + other.secret, R"({"Name":"X","TypeSpeed":6})"), 403);
    // This uid has the right shape but never signed in, so it is the lookup and not the format
    // that fails.
    ExpectRefusal(Put("0123456789abcdef0123456789abcdef", "Bearer " + owner.secret, R"({"Name":"X","TypeSpeed":6})"), 401);
    // None of the refused writes may have left a trace, so the board has to equal the owner's
    // first record exactly.
    EXPECT_EQ(Read(), (ordered_json{{owner.uid, {{"Name", "Owner"}, {"TypeSpeed", 2.0}}}}));
}

TEST_P(BoardServiceTest, EachMalformedRecordIsRefusedAndTheBoardKeepsWhatItHad) {
    const Credentials user = SignIn();
    ASSERT_EQ(Write(user, "Kept", 2.5), 200);
    // One letter over the longest name, which the next case accepts with sixteen.
    const std::string seventeen(17, 'a');
    // Each body breaks one rule: not an object, a field missing, added or of the wrong type, a
    // character outside letters, digits and underscore, a speed outside 0 to 7, or a speed with
    // more than three decimals. The last one has a valid record followed by more text.
    const char* const bodies[] = {
        "",
        "not json",
        "[1, 2]",
        "\"Name\"",
        R"({"Name":"A"})",
        R"({"TypeSpeed":1})",
        R"({"Name":"A","TypeSpeed":1,"Country":"X"})",
        R"({"Name":5,"TypeSpeed":1})",
        R"({"Name":null,"TypeSpeed":1})",
        R"({"Name":"","TypeSpeed":1})",
        R"({"Name":"a b","TypeSpeed":1})",
        R"({"Name":"a-b","TypeSpeed":1})",
        R"({"Name":"<b>x</b>","TypeSpeed":1})",
        R"({"Name":"A","TypeSpeed":"1.5"})",
        R"({"Name":"A","TypeSpeed":true})",
        R"({"Name":"A","TypeSpeed":null})",
        R"({"Name":"A","TypeSpeed":-1})",
        R"({"Name":"A","TypeSpeed":7.001})",
        R"({"Name":"A","TypeSpeed":1e308})",
        R"({"Name":"A","TypeSpeed":"NaN"})",
        R"({"Name":"A","TypeSpeed":2.0625})",
        R"({"Name":"A","TypeSpeed":1}{"x":1})",
    };
    for (const char* body : bodies) {
        // Names the body in a failure message; otherwise the message would point at the same line
        // for all of them.
        SCOPED_TRACE(body);
        ExpectRefusal(Put(user.uid, "Bearer " + user.secret, body), 400);
    }
    SCOPED_TRACE("17 letters");
    ExpectRefusal(Put(user.uid, "Bearer " + user.secret, ordered_json{{"Name", seventeen}, {"TypeSpeed", 1}}.dump()), 400);
    EXPECT_EQ(Read(), (ordered_json{{user.uid, {{"Name", "Kept"}, {"TypeSpeed", 2.5}}}}));
}

TEST_P(BoardServiceTest, TheLimitsOfAValidRecordAreAccepted) {
    const Credentials user = SignIn();
    // The edges of each rule: names of sixteen letters and speeds of 0 and 7. Sixteen Japanese
    // characters take 48 bytes in UTF-8, so the length counts characters and not bytes, and 2.062
    // has the full three decimals.
    const struct {
        std::string name;
        double speed;
    } cases[] = {{std::string(16, 'z'), 7.0}, {"ÉÇ_9", 0.0}, {"名前名前名前名前名前名前名前名前", 2.062}, {"٣x", 1.001}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Write(user, c.name, c.speed), 200);
        // Reading the value back unchanged shows that neither the text nor the decimals suffer in
        // storage.
        EXPECT_EQ(Read()[user.uid], (ordered_json{{"Name", c.name}, {"TypeSpeed", c.speed}}));
    }
}

TEST_P(BoardServiceTest, ABodyOverFourKilobytesIsRefused) {
    const Credentials user = SignIn();
    // Spaces between the last value and the brace are legal JSON, so this record is valid in all
    // but its size and can be refused for nothing else.
    const std::string padded = R"({"Name":"A","TypeSpeed":1)" + std::string(4100, ' ') + "}";
    ExpectRefusal(Put(user.uid, "Bearer " + user.secret, padded), 413);
    // Far too large: cut off while being read, still a JSON answer.
    ExpectRefusal(Put(user.uid, "Bearer " + user.secret, std::string(200000, 'x')), 413);
    EXPECT_EQ(Read(), ordered_json::object());
}

TEST_P(BoardServiceTest, WritesOfOneUserAreRateLimited) {
    Board::ServerOptions options = Unlimited();
    // Two writes at once, and a minute to wait when they are spent.
    options.perUid = {2, 60};
    Start(options);
    const Credentials user = SignIn(), other = SignIn();
    EXPECT_EQ(Write(user, "A", 1.0), 200);
    EXPECT_EQ(Write(user, "A", 1.5), 200);
    // The test clock has not moved since the first write, so no budget can have come back and the
    // third write is sure to be refused.
    auto refused = Put(user.uid, "Bearer " + user.secret, R"({"Name":"A","TypeSpeed":2})");
    ExpectRefusal(refused, 429);
    // The header gives the wait in seconds. Advancing by just that much below must be enough for
    // the next write.
    EXPECT_EQ(refused->get_header_value("Retry-After"), "60");
    EXPECT_EQ(Write(other, "B", 1.0), 200) << "another user keeps its own budget";
    Advance(std::chrono::seconds(60));
    EXPECT_EQ(Write(user, "A", 2.0), 200);
    EXPECT_EQ(Read()[user.uid]["TypeSpeed"], 2.0);
}

TEST_P(BoardServiceTest, WritesWithAWrongSecretDoNotSpendTheOwnersBudget) {
    Board::ServerOptions options = Unlimited();
    // With a budget of one, a single refused attempt charged to the owner would make the owner's
    // own write fail.
    options.perUid = {1, 60};
    Start(options);
    const Credentials owner = SignIn(), attacker = SignIn();
    // The secret has to be checked before the user's budget is charged, or anybody who knows a uid
    // could use it up.
    for (int i = 0; i < 3; ++i) ExpectRefusal(Put(owner.uid, "Bearer " + attacker.secret, R"({"Name":"X","TypeSpeed":7})"), 403);
    EXPECT_EQ(Write(owner, "Owner", 3.0), 200);
}

TEST_P(BoardServiceTest, SignInsAndWritesFromOneAddressAreRateLimited) {
    Board::ServerOptions options = Unlimited();
    // Sign-ins and writes share this budget: two sign-ins and one write use up the three, so the
    // next request of either kind gets 429.
    options.perAddress = {3, 30};
    Start(options);
    const Credentials a = SignIn(), b = SignIn();
    EXPECT_EQ(Write(a, "A", 1.0), 200);
    ExpectRefusal(Put(b.uid, "Bearer " + b.secret, R"({"Name":"B","TypeSpeed":1})"), 429);
    ExpectRefusal(Client().Post("/v1/signin", "{}", "application/json"), 429);
    EXPECT_EQ(Read().size(), 1u) << "reads are not limited";
    // After the 30 seconds there is room for one more request, although the wrongly timed ones
    // before it were refused.
    Advance(std::chrono::seconds(30));
    EXPECT_EQ(Write(b, "B", 1.0), 200);
}

TEST_P(BoardServiceTest, UnknownPathsAndMethodsAreRefused) {
    const Credentials user = SignIn();
    const std::string record = std::string(kBoard) + "/" + user.uid;
    httplib::Client client = Client();
    // A path that does not exist gives 404 whatever the method, while a known path with the wrong
    // method gives 405 further down.
    ExpectRefusal(client.Get("/"), 404);
    ExpectRefusal(client.Get("/v1/boards/otherBoard?orderBy=TypeSpeed"), 404);
    ExpectRefusal(client.Put((record + "/more").c_str(), "{}", "application/json"), 404);
    ExpectRefusal(client.Put("/v1/boards/otherBoard/x", "{}", "application/json"), 404);

    // The requests are all sent while this array is being built; the loop then just looks at the
    // stored results.
    const struct {
        httplib::Result res;
        const char* allow;
    } refused[] = {
        {client.Get("/v1/signin"), "POST"},
        {client.Delete(kBoard), "GET"},
        {client.Post(kBoard, "{}", "application/json"), "GET"},
        {client.Get(record.c_str()), "PUT"},
        {client.Delete(record.c_str()), "PUT"},
        {client.Post(record.c_str(), "{}", "application/json"), "PUT"},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.allow);
        ExpectRefusal(r.res, 405);
        // HTTP requires a 405 to name the methods the path does accept, and here that is a single
        // one for each path.
        EXPECT_EQ(r.res->get_header_value("Allow"), r.allow);
    }
}

TEST_P(BoardServiceTest, TheShippedSeedImportsOnceWhateverTheStarts) {
    std::ifstream in(std::string(TB_ASSETS_DIR) + "/BoardSeed.json", std::ios::binary);
    ASSERT_TRUE(in);
    const std::string seed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const ordered_json expected = ordered_json::parse(seed);
    std::vector<std::string> errors;
    ASSERT_EQ(backend_->ImportRecords(seed, &errors), static_cast<int>(expected.size()));
    // The same call again must report the same count and change nothing, because the import may
    // run at each start of the service.
    ASSERT_EQ(backend_->ImportRecords(seed, &errors), static_cast<int>(expected.size()));
    EXPECT_TRUE(errors.empty());
    const ordered_json board = Read();
    // A read returns a hundred records at most, so this also holds the seed to that number.
    EXPECT_EQ(board.size(), expected.size());
    for (const auto& [uid, record] : expected.items()) EXPECT_EQ(board[uid], record) << uid;
}

TEST_P(BoardServiceTest, ADamagedSeedEntryIsSkippedAndNamed) {
    std::vector<std::string> errors;
    // One entry of three is valid. The second has a space in its name and the third an empty uid,
    // and neither stops the first from being imported.
    EXPECT_EQ(backend_->ImportRecords(R"({"good":{"Name":"Good","TypeSpeed":2},"bad":{"Name":"a b","TypeSpeed":2},"":{"Name":"X","TypeSpeed":1}})", &errors), 1);
    ASSERT_EQ(errors.size(), 2u);
    // The problems are listed in the order of the entries, so the first message must name the
    // entry called bad.
    EXPECT_NE(errors[0].find("bad"), std::string::npos);
    errors.clear();
    // A seed that is no object at all gives one message for the whole text, and the record
    // imported before stays.
    EXPECT_EQ(backend_->ImportRecords("[1]", &errors), 0);
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(Keys(Read()), std::vector<std::string>{"good"});
}


// A sign-in from `source` (a loopback address), with extra header lines; the answer's status.
int SignInFrom(int port, const std::string& source, const std::string& headers = {}) {
    // Linux treats the whole 127 block as loopback, so a case can pose as many clients without
    // setting up any interface.
    return TestSupport::RawRequest(source, port, TestSupport::RequestText("POST", "/v1/signin", headers, "{}")).status;
}

TEST_P(BoardServiceTest, NewIdentitiesAreLimitedPerAddressAndPerNetworkEachDay) {
    Board::ServerOptions options = Unlimited();
    // Uses the limits a server has by default, ten for an address and fifty for its network, so
    // the case fails if those defaults change.
    options.newPerAddress = Board::ServerOptions{}.newPerAddress;
    options.newPerNetwork = Board::ServerOptions{}.newPerNetwork;
    Start(options);
    // Ten addresses of one /24 trying ten each: the network's fifty, at most ten from any one address.
    int made = 0;
    for (int a = 1; a <= 10; ++a) {
        int fromThis = 0;
        for (int i = 0; i < 10; ++i) fromThis += SignInFrom(port_, "127.0.0." + std::to_string(a)) == 200;
        // Five addresses making ten each use up the fifty, so from the sixth on an address gets
        // nothing although its own budget is untouched.
        EXPECT_EQ(fromThis, a <= 5 ? 10 : 0) << "127.0.0." << a;
        made += fromThis;
    }
    EXPECT_EQ(made, 50);
    // This address has made no identity yet, so its own limit cannot be the cause; the body must
    // say that it is the network's.
    const auto refused = TestSupport::RawRequest("127.0.0.11", port_, TestSupport::RequestText("POST", "/v1/signin", {}, "{}"));
    EXPECT_EQ(refused.status, 429);
    EXPECT_NE(refused.body.find("network"), std::string::npos) << refused.body;
    EXPECT_NE(refused.head.find("Retry-After: "), std::string::npos) << refused.head;
    EXPECT_EQ(SignInFrom(port_, "127.0.1.1"), 200) << "another network keeps its own budget";
    Advance(std::chrono::hours(24));
    EXPECT_EQ(SignInFrom(port_, "127.0.0.1"), 200) << "a day later";
}

TEST_P(BoardServiceTest, AnIdentityWritesAtMostFiveTimesAnHour) {
    Board::ServerOptions options = Unlimited();
    // Puts the default budget back in place of the thousand writes that Unlimited allows.
    options.perUid = Board::ServerOptions{}.perUid;
    Start(options);
    const Credentials user = SignIn();
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(Write(user, "A", i), 200);
    EXPECT_EQ(Write(user, "A", 6.0), 429);
    // Five an hour is one every 12 minutes. The budget refills gradually, so 11 minutes are too
    // few and one more lets a single write through, long before the hour is over.
    Advance(std::chrono::minutes(11));
    EXPECT_EQ(Write(user, "A", 6.0), 429);
    Advance(std::chrono::minutes(1));
    EXPECT_EQ(Write(user, "A", 6.0), 200);
}

TEST_P(BoardServiceTest, TheClientAddressComesFromXForwardedForOnlyThroughTheTrustedProxy) {
    Board::ServerOptions options = Unlimited();
    // One new identity a day for each address: the second request counted against the same address
    // shows up as a 429.
    options.newPerAddress = {1, 86400};
    options.trustedProxy = "127.0.0.1";
    Start(options);
    const auto via = [&](const std::string& source, const std::string& forwarded) {
        return SignInFrom(port_, source, "X-Forwarded-For: " + forwarded + "\r\n");
    };
    // Through the proxy, each player has a budget of its own; what a client put in front of the proxy's own
    // entry does not count.
    EXPECT_EQ(via("127.0.0.1", "203.0.113.7"), 200);
    // The same forwarded address again, so its single identity is spent.
    EXPECT_EQ(via("127.0.0.1", "203.0.113.7"), 429);
    // The last entry counts, being the one the proxy added itself. The first entry was used up
    // above, and yet this request passes.
    EXPECT_EQ(via("127.0.0.1", "203.0.113.7, 203.0.113.8"), 200);
    // A new first entry does not help, because the last one is the address that the previous
    // request used.
    EXPECT_EQ(via("127.0.0.1", "203.0.113.9, 203.0.113.8"), 429);
    EXPECT_EQ(via("127.0.0.1", "2001:db8::1"), 200);
    // From anywhere else the header is the client's own word, and ignored.
    EXPECT_EQ(via("127.0.0.2", "198.51.100.1"), 200);
    // Both requests count against the connection's own address, so changing the header does not
    // earn a second identity.
    EXPECT_EQ(via("127.0.0.2", "198.51.100.2"), 429);
}

TEST(BoardNetwork, AddressesCountAgainstTheirSlash24OrSlash64) {
    EXPECT_EQ(Board::NetworkOf("203.0.113.7"), "203.0.113.0/24");
    // An IPv4 address written in its IPv6 form must fall into the same network, or one client
    // could use two budgets.
    EXPECT_EQ(Board::NetworkOf("::ffff:203.0.113.7"), "203.0.113.0/24");
    // The groups are padded to four digits, so that different spellings of one address give one
    // text to count by.
    EXPECT_EQ(Board::NetworkOf("2001:db8:1:2:3:4:5:6"), "2001:0db8:0001:0002::/64");
    // Both addresses share the first four groups, which are the 64 bits that count; the next check
    // differs in the fourth group.
    EXPECT_EQ(Board::NetworkOf("2001:db8:1:2::9"), Board::NetworkOf("2001:db8:1:2:ffff::1"));
    EXPECT_NE(Board::NetworkOf("2001:db8:1:2::9"), Board::NetworkOf("2001:db8:1:3::9"));
}

TEST_P(BoardServiceTest, TheOperatorRemovesARecordAndBansAUser) {
    const Credentials cheat = SignIn(), flooder = SignIn(), honest = SignIn();
    ASSERT_EQ(Write(cheat, "Cheat", 7.0), 200);
    ASSERT_EQ(Write(flooder, "Flood", 6.5), 200);
    ASSERT_EQ(Write(honest, "Honest", 4.0), 200);

    EXPECT_TRUE(backend_->RemoveRecord(flooder.uid));
    // The return value says whether there was a record to remove, so the second call gives false.
    EXPECT_FALSE(backend_->RemoveRecord(flooder.uid));
    EXPECT_EQ(Keys(Read()), (std::vector<std::string>{honest.uid, cheat.uid}));
    EXPECT_EQ(Write(flooder, "Flood", 6.0), 200) << "a removed record's user may write again";

    // Unlike a removal, a ban also shuts out later writes: the record goes, and the user's own
    // valid secret now gets 403.
    EXPECT_TRUE(backend_->Ban(cheat.uid));
    EXPECT_EQ(Keys(Read()), (std::vector<std::string>{honest.uid, flooder.uid}));
    const auto refused = Put(cheat.uid, "Bearer " + cheat.secret, R"({"Name":"Cheat","TypeSpeed":6.9})");
    ExpectRefusal(refused, 403);
    EXPECT_EQ(Keys(Read()), (std::vector<std::string>{honest.uid, flooder.uid}));
    EXPECT_FALSE(backend_->Ban("0123456789abcdef0123456789abcdef")) << "no such user";

    // Asks the backend directly for the single fastest record, which is the 6.0 that was written
    // after the removal.
    const std::vector<Board::BoardRecord> top = backend_->ReadLast(1);
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(top[0].uid, flooder.uid);
    EXPECT_EQ(top[0].typeSpeed, 6.0);
}

TEST_P(BoardServiceTest, AChunkedBodyIsCutOffAtTheLimitWhileBeingRead) {
    const Credentials user = SignIn();
    const std::string record = std::string(kBoard) + "/" + user.uid;
    // The limit must hold before the path or the method is looked at, so a wrong method and an
    // unknown path are tried as well as a real record.
    for (const std::string& path : {std::string("/v1/signin"), record, std::string("/nowhere")}) {
        SCOPED_TRACE(path);
        // Up to 256 MB offered in 64 KB chunks: the board stops reading long before (what is sent beyond the
        // limit fills the socket buffers only).
        std::size_t sent = 0;
        const std::string chunk(64 * 1024, ' ');
        httplib::Client client = Client();
        httplib::Headers headers{{"Authorization", "Bearer " + user.secret}};
        // A content provider without a length makes httplib send the body in chunks, so the server
        // cannot refuse it from a Content-Length header.
        auto res = client.Put(path.c_str(), headers,
                              [&](std::size_t, httplib::DataSink& sink) {
                                  // Ends when 256 MB have been offered or the connection no longer
                                  // takes data. Returning false in the first case cancels the
                                  // request.
                                  if (sent >= (256u << 20) || !sink.write(chunk.data(), chunk.size())) {
                                      sink.done();
                                      return sent < (256u << 20);
                                  }
                                  sent += chunk.size();
                                  return true;
                              },
                              "application/json");
        // Not an exact measure, since the sockets on both sides buffer data the server has not
        // read; 64 MB leaves ample room for that and is still a quarter of what was offered.
        EXPECT_LT(sent, 64u << 20);
        // The server may close the connection while the client is still sending, and then the
        // client sees no answer; the status is checked when one arrived.
        if (res && path == record) ExpectRefusal(res, 413);
    }
    // A small chunked record still goes through.
    const std::string body = R"({"Name":"Chunked","TypeSpeed":2.5})";
    bool given = false;
    auto res = Client().Put(record.c_str(), httplib::Headers{{"Authorization", "Bearer " + user.secret}},
                            [&](std::size_t, httplib::DataSink& sink) {
                                // The flag keeps the record from being written twice if the
                                // provider is called again.
                                if (!given) sink.write(body.data(), body.size());
                                given = true;
                                sink.done();
                                return true;
                            },
                            "application/json");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200) << res->body;
    EXPECT_EQ(Read()[user.uid]["Name"], "Chunked");
}

TEST_P(BoardServiceTest, APortInUseIsRefusedNotShared) {
    // Built on the same backend but never set listening; the failure must come from Bind, before
    // any client could connect.
    Board::BoardServer second(*backend_, Unlimited());
    // If both sockets had SO_REUSEPORT set, Linux would let them share the port and spread the
    // connections between two servers, so the refusal has to be explicit.
    EXPECT_EQ(second.Bind("127.0.0.1", port_), -1);
    EXPECT_EQ(second.BindError(), "the port is in use by another program");
}

// The backlog of the listening socket on `port` in this process, from the kernel (-1: not found).
int ListenBacklog(int port) {
    // The directory lists the open descriptors of this process, among which is the server's
    // socket, since the server runs in a thread here.
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        const int fd = std::atoi(entry.path().filename().c_str());
        int listening = 0;
        socklen_t size = sizeof listening;
        sockaddr_in address{};
        socklen_t addressSize = sizeof address;
        // Passes over files and pipes, where the call fails, and over sockets that are connected
        // rather than listening.
        if (::getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &size) != 0 || !listening) continue;
        if (::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &addressSize) != 0 || ntohs(address.sin_port) != port) continue;
        tcp_info info{};
        socklen_t infoSize = sizeof info;
        if (::getsockopt(fd, IPPROTO_TCP, TCP_INFO, &info, &infoSize) != 0) return -1;
        // For a listening socket Linux reports the longest allowed accept queue in this field,
        // which for a connection counts acknowledged segments.
        return static_cast<int>(info.tcpi_sacked);  // a listening socket's backlog
    }
    return -1;
}

TEST_P(BoardServiceTest, TheListeningSocketHoldsABurstOfConnections) {
    // The kernel cuts the value given to listen down to net.core.somaxconn, so this needs a
    // machine where that setting is at least 4096.
    EXPECT_EQ(ListenBacklog(port_), 4096);
}

// A connection from `source` (-1 when it cannot be made).
int Connect(const std::string& source, int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in from{}, to{};
    from.sin_family = to.sin_family = AF_INET;
    ::inet_pton(AF_INET, source.c_str(), &from.sin_addr);
    ::inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
    to.sin_port = htons(static_cast<uint16_t>(port));
    // Binding before connecting fixes the source address the server will see. The source port is
    // left at 0, so the system picks one.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Ends after a header line, without the blank line that would complete the head, so a server that
// has read all of it is still waiting for more.
constexpr char kRequestStart[] = "GET /v1/boards/typeSpeedLeaderBoardUsers?orderBy=TypeSpeed HTTP/1.1\r\nHost: x\r\n";

// A connection from `source` that sends the start of a request and then nothing: a slow client.
int SlowConnection(const std::string& source, int port) {
    const int fd = Connect(source, port);
    // The size less one leaves out the closing zero byte. MSG_NOSIGNAL turns a write to a closed
    // connection into an error instead of a signal that ends the process.
    if (fd >= 0) (void)::send(fd, kRequestStart, sizeof kRequestStart - 1, MSG_NOSIGNAL);
    return fd;
}

// One whole answer on `fd` (its head and its Content-Length of body); empty when none comes within 10 s.
std::string ReadAnswer(int fd) {
    // The timeout applies to each recv, not to the answer as a whole.
    const timeval wait{10, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    std::string text;
    char buffer[4096];
    for (;;) {
        const std::size_t head = text.find("\r\n\r\n");
        if (head != std::string::npos) {
            const std::size_t length = text.find("Content-Length: ");
            const std::size_t body = length == std::string::npos ? 0 : std::stoul(text.substr(length + 16));
            // The four bytes are the blank line after the head. With the head ending at 100 and a
            // length of 20, the answer is whole at 124 bytes.
            if (text.size() >= head + 4 + body) return text;
        }
        const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
        // A closed connection, an error and a timeout all give the empty text.
        if (got <= 0) return {};
        text.append(buffer, static_cast<std::size_t>(got));
    }
}

// How many of `connections` are answered 503 naming `why` (waiting at most 3 s for `expected` of them).
int CountRefusals(const std::vector<int>& connections, int expected, const std::string& why) {
    int refused = 0;
    std::vector<pollfd> waiting;
    for (int fd : connections) waiting.push_back({fd, POLLIN, 0});
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (refused < expected && std::chrono::steady_clock::now() < deadline) {
        // Waits in steps of 100 ms, so the overall deadline is looked at regularly even when
        // nothing arrives.
        if (::poll(waiting.data(), waiting.size(), 100) <= 0) continue;
        for (pollfd& p : waiting) {
            if (!(p.revents & POLLIN)) continue;
            // One byte less than the buffer is read, so the text always ends in a zero.
            char answer[512] = {};
            const std::string text = ::recv(p.fd, answer, sizeof answer - 1, 0) > 0 ? answer : "";
            if (text.starts_with("HTTP/1.1 503") && text.find(why) != std::string::npos) ++refused;
            // Each connection is judged by its first answer: without POLLIN requested it is passed
            // over from now on and cannot be counted twice.
            p.events = 0;
        }
    }
    return refused;
}

TEST_P(BoardServiceTest, SlowClientsFromOneAddressCannotHoldEveryWorker) {
    Board::ServerOptions options = Unlimited();
    // Four is half of the eight workers, so one address that uses its full share still leaves four
    // for the others.
    options.connectionsPerAddress = 4;
    Start(options);  // 8 workers
    std::vector<int> slow;
    // None of these requests is ever completed, so the connections that are let in stay occupied
    // until the case closes them.
    for (int i = 0; i < 300; ++i) slow.push_back(SlowConnection("127.0.0.9", port_));
    // A connection that failed on this side would otherwise look like one that the server had not
    // refused.
    ASSERT_EQ(std::count(slow.begin(), slow.end(), -1), 0);
    // All but four are answered 503 at once, without a byte of their request being waited for.
    const int refused = CountRefusals(slow, 296, "too many connections");
    EXPECT_EQ(refused, 296);
    // Everybody else is served at once meanwhile.
    for (int i = 0; i < 20; ++i) {
        httplib::Client client = Client();
        // Two seconds are far less than a slow connection could hold a worker, so a request that
        // had to wait for one fails here.
        client.set_read_timeout(2, 0);
        auto res = client.Get((std::string(kBoard) + "?orderBy=TypeSpeed").c_str());
        ASSERT_TRUE(res) << i;
        EXPECT_EQ(res->status, 200);
    }
    for (int fd : slow) ::close(fd);
}

TEST_P(BoardServiceTest, ConnectionsBeyondTheQueueAreRefusedAtOnce) {
    Board::ServerOptions options = Unlimited();
    // The number of connections that may wait when all the workers are taken.
    options.queuedConnections = 2;
    Start(options);  // 8 workers
    std::vector<int> slow;
    // Each connection has an address of its own, so that the limit per address does not come into
    // play and the refusal is about the queue.
    for (int i = 1; i <= 50; ++i) slow.push_back(SlowConnection("127.0.3." + std::to_string(i), port_));
    ASSERT_EQ(std::count(slow.begin(), slow.end(), -1), 0);
    // At most 8 served and 2 waiting (fewer when a worker had not taken its connection yet).
    const int refused = CountRefusals(slow, 40, "busy");
    // The bounds follow from 50 connections: 50 - 8 - 2 = 40 are refused when all workers have
    // taken one, and 50 - 2 = 48 if none had yet.
    EXPECT_GE(refused, 40);
    EXPECT_LE(refused, 48);
    for (int fd : slow) ::close(fd);
}

// The read timeout restarts with every byte; the deadline of a whole request does not. Every worker is held by
// a client trickling in a request, a header line or a byte of the body a second (one of them after a first
// request answered on its kept-alive connection, whose next request has its time from that answer): each is
// cut off 10 s on, and the reader waiting behind them is served.
TEST_P(BoardServiceTest, ARequestTrickledInPastItsDeadlineIsCutOffAndOthersAreServed) {
    std::vector<int> slow;
    const int keptAlive = Connect("127.0.4.1", port_);
    ASSERT_GE(keptAlive, 0);
    const std::string first = std::string(kRequestStart) + "\r\n";
    (void)::send(keptAlive, first.data(), first.size(), MSG_NOSIGNAL);
    // Waiting for the whole first answer makes sure that the second request starts on a connection
    // that is already kept alive.
    ASSERT_TRUE(ReadAnswer(keptAlive).starts_with("HTTP/1.1 200"));
    (void)::send(keptAlive, kRequestStart, sizeof kRequestStart - 1, MSG_NOSIGNAL);
    slow.push_back(keptAlive);
    // With the kept-alive one these fill places 0 to 3 of the list, the clients stuck in their
    // headers; the next loop adds places 4 to 7, stuck in the body.
    for (int i = 2; i <= 4; ++i) slow.push_back(SlowConnection("127.0.4." + std::to_string(i), port_));
    // The announced 4000 bytes stay below the body limit, so the request is not refused for its
    // size, and one byte a step cannot complete it in 600 steps.
    const std::string put = "PUT /v1/boards/typeSpeedLeaderBoardUsers/someone HTTP/1.1\r\nHost: x\r\nContent-Length: 4000\r\n\r\n";
    for (int i = 5; i <= 8; ++i) {
        slow.push_back(Connect("127.0.4." + std::to_string(i), port_));
        (void)::send(slow.back(), put.data(), put.size(), MSG_NOSIGNAL);
    }
    ASSERT_EQ(std::count(slow.begin(), slow.end(), -1), 0);
    // The place in the list decides what is sent: another header line for the first four and a
    // byte of the body for the rest.
    const auto piece = [](std::size_t i) { return i < 4 ? std::string("X-Slow: a\r\n") : std::string("a"); };
    // A ninth client with a complete request, sent while the other eight hold all the workers.
    const int reader = Connect("127.0.4.9", port_);
    ASSERT_GE(reader, 0);
    const std::string read = std::string(kRequestStart) + "Connection: close\r\n\r\n";
    (void)::send(reader, read.data(), read.size(), MSG_NOSIGNAL);

    std::vector<int> cutAt(slow.size(), 0);  // the second of the trickle at which each was answered 408
    // Goes on until each slow client has been answered; the 600 steps bound the loop should one of
    // them never be.
    for (int second = 1; second <= 600 && std::count(cutAt.begin(), cutAt.end(), 0) > 0; ++second) {
        // A step moves the test clock by one second, while the poll below waits 20 ms of real time
        // at most.
        Advance(std::chrono::seconds(1));
        std::vector<pollfd> open;
        for (std::size_t i = 0; i < slow.size(); ++i) {
            if (cutAt[i] > 0) continue;
            (void)::send(slow[i], piece(i).data(), piece(i).size(), MSG_NOSIGNAL);
            open.push_back({slow[i], POLLIN, 0});
        }
        if (::poll(open.data(), open.size(), 20) <= 0) continue;
        for (const pollfd& p : open) {
            if (!(p.revents & POLLIN)) continue;
            char answer[512] = {};
            const ssize_t got = ::recv(p.fd, answer, sizeof answer - 1, 0);
            // Connections already cut off are missing from the polled list, so its positions do
            // not match those in slow and the place is looked up by descriptor.
            const auto i = static_cast<std::size_t>(std::find(slow.begin(), slow.end(), p.fd) - slow.begin());
            EXPECT_TRUE(got > 0 && std::string(answer).starts_with("HTTP/1.1 408")) << answer;
            EXPECT_NE(std::string(answer).find("too long"), std::string::npos) << answer;
            // Noted for the lower bound below, and it takes the connection out of the following
            // steps.
            cutAt[i] = second;
        }
    }
    for (std::size_t i = 0; i < slow.size(); ++i) {
        EXPECT_GT(cutAt[i], 0) << "connection " << i << " was never cut off";
        // Being cut off too early would be as wrong as never: an honest client on a poor line is
        // to have its ten seconds.
        EXPECT_GE(cutAt[i], 10) << "connection " << i << " was cut off before its deadline";
        ::close(slow[i]);
    }
    // Read after the slow clients are gone, so the answer shows that a freed worker took up the
    // waiting request.
    EXPECT_TRUE(ReadAnswer(reader).starts_with("HTTP/1.1 200"));
    ::close(reader);
    EXPECT_TRUE(Read().is_object());
}

// The operator's commands run in another process on the same SQLite file while the service answers reads.
TEST(SqliteBoard, AChangeByAnotherConnectionIsReadAtOnce) {
    const auto file = std::filesystem::temp_directory_path() / ("tb-board-shared-" + std::to_string(::getpid()) + ".sqlite");
    std::filesystem::remove(file);
    {
        // Two backends on one file hold two connections to it, standing in for the service and the
        // operator's process.
        Board::SqliteBackend service(file), operatorsCommand(file);
        ASSERT_EQ(service.ImportRecords(R"({"a":{"Name":"A","TypeSpeed":2},"b":{"Name":"B","TypeSpeed":3}})", nullptr), 2);
        EXPECT_EQ(ordered_json::parse(service.ReadLastJson(100)).size(), 2u);
        // The second read gives the service the chance to answer from something it remembered; the
        // read after the removal must not repeat that answer.
        EXPECT_EQ(ordered_json::parse(service.ReadLastJson(100)).size(), 2u);
        ASSERT_TRUE(operatorsCommand.RemoveRecord("b"));
        EXPECT_EQ(ordered_json::parse(service.ReadLastJson(100)), (ordered_json{{"a", {{"Name", "A"}, {"TypeSpeed", 2.0}}}}));
    }
    std::filesystem::remove(file);
    // SQLite keeps these two files beside the database in write-ahead mode. The block above has
    // closed both connections by now.
    std::filesystem::remove(file.string() + "-wal");
    std::filesystem::remove(file.string() + "-shm");
}

// The board serving HTTPS itself, with a self-signed certificate for 127.0.0.1 (tests/Board/data).
TEST(BoardTls, ServesHttpsWithItsCertificateAndNothingInTheClear) {
    // The database lives in memory, so this case leaves no file behind.
    Board::SqliteBackend backend(":memory:");
    Board::ServerOptions options;
    options.certFile = std::string(TB_BOARD_TEST_DATA) + "/board-cert.pem";
    options.keyFile = std::string(TB_BOARD_TEST_DATA) + "/board-key.pem";
    options.threads = 4;
    Board::BoardServer server(backend, options);
    const int port = server.Bind("127.0.0.1", 0);
    ASSERT_GT(port, 0) << server.BindError();
    std::thread thread([&] { server.Listen(); });
    while (!server.IsRunning()) std::this_thread::yield();

    httplib::SSLClient client("127.0.0.1", port);
    // A self-signed certificate is its own issuer, so the client has to be given it as the
    // authority before it can verify the server.
    client.set_ca_cert_path(options.certFile.c_str());
    client.enable_server_certificate_verification(true);
    auto res = client.Post("/v1/signin", "{}", "application/json");
    ASSERT_TRUE(res) << httplib::to_string(res.error());
    EXPECT_EQ(res->status, 200);
    // A plain request reaches the port but gets nothing that reads as an HTTP status, which shows
    // up as 0.
    EXPECT_EQ(TestSupport::RawRequest("127.0.0.1", port, TestSupport::RequestText("POST", "/v1/signin", {}, "{}")).status, 0)
        << "plain HTTP on the TLS port";
    // The server and the thread are local here, so they must be stopped and joined before the
    // function ends; a thread still joinable would end the program.
    server.Stop();
    thread.join();

    Board::ServerOptions wrong = options;
    // The file exists but holds a certificate where a private key belongs, so the failure comes
    // from its content and not from a missing path.
    wrong.keyFile = options.certFile;
    Board::BoardServer unusable(backend, wrong);
    EXPECT_EQ(unusable.Bind("127.0.0.1", 0), -1);
    EXPECT_NE(unusable.BindError().find("cannot be used"), std::string::npos);
}

// Runs each BoardServiceTest case once for each storage. The name function puts Sqlite or Redis at
// the end of the case's name in place of a bare index.
INSTANTIATE_TEST_SUITE_P(Storage, BoardServiceTest, ::testing::Values(Storage::Sqlite, Storage::Redis),
                         [](const ::testing::TestParamInfo<Storage>& info) {
                             return info.param == Storage::Sqlite ? std::string("Sqlite") : std::string("Redis");
                         });

// Keys that something else wrote damaged (another program sharing the Redis, a hand edit) never reach the
// clients: the read leaves those entries out and still answers one JSON object.
class RedisBoardTest : public BoardServiceTest {};

TEST_P(RedisBoardTest, DamagedEntriesInRedisAreLeftOutOfTheRead) {
    const Credentials user = SignIn();
    ASSERT_EQ(Write(user, "Valid", 2.0), 200);
    // Most of these are readable JSON with values that a write over HTTP would have refused; the
    // last is no JSON at all.
    const std::pair<const char*, const char*> damaged[] = {
        {"wrongtypes", R"({"Name":5,"TypeSpeed":"fast"})"},
        {"markup", R"({"Name":"<color=red>x</color>","TypeSpeed":3})"},
        {"huge", R"({"Name":"Huge","TypeSpeed":1e308})"},
        {"negative", R"({"Name":"Neg","TypeSpeed":-1})"},
        {"nantext", R"({"Name":"Nan","TypeSpeed":"NaN"})"},
        {"notjson", "{{{"},
    };
    double score = 9e12;
    for (const auto& [uid, record] : damaged) {
        // Redis keeps the record and its speed under two keys, so an entry needs both. The part in
        // braces is the hash tag, which puts the two keys into the same slot of a Redis cluster.
        ASSERT_TRUE(redis_->Command({"HSET", "{typebattle-board}:records", uid, record}));
        ASSERT_TRUE(redis_->Command({"ZADD", "{typebattle-board}:speeds", std::to_string(score += 1), uid}));
    }
    // The opposite damage: a uid in the order of speeds with no record to go with it.
    ASSERT_TRUE(redis_->Command({"ZADD", "{typebattle-board}:speeds", "1", "norecord"}));
    EXPECT_EQ(Read(), (ordered_json{{user.uid, {{"Name", "Valid"}, {"TypeSpeed", 2.0}}}}));
}

// Several stateless processes share one Redis: what this one writes it answers at once, what another writes
// within 50 ms.
TEST_P(RedisBoardTest, AWriteThroughAnotherProcessIsReadWithinFiftyMilliseconds) {
    // A second backend on the same server behaves like another process: the two share nothing but
    // what is in Redis.
    Board::RedisBackend other("127.0.0.1", redis_->port());
    const Credentials user = SignIn();
    EXPECT_EQ(Read(), ordered_json::object());
    EXPECT_EQ(Write(user, "Here", 2.0), 200);
    // The empty board was read just before the write, so a remembered answer would show here: the
    // writer must see its own record without any Advance.
    EXPECT_EQ(Read()[user.uid]["TypeSpeed"], 2.0);
    EXPECT_EQ(Read()[user.uid]["TypeSpeed"], 2.0);

    const Board::BoardCredentials elsewhere = other.SignIn();
    // The secret given out through the first backend works in the second, since users are kept in
    // Redis and not in the process.
    ASSERT_TRUE(other.Write(user.uid, user.secret, R"({"Name":"There","TypeSpeed":4.5})").ok());
    ASSERT_TRUE(other.Write(elsewhere.uid, elsewhere.secret, R"({"Name":"Far","TypeSpeed":1})").ok());
    // One millisecond past the 50 ms for which an older answer may still be given.
    Advance(std::chrono::milliseconds(51));
    // The order matters in this comparison: 1.0 comes before 4.5, as the slowest record goes
    // first.
    EXPECT_EQ(Read(), (ordered_json{{elsewhere.uid, {{"Name", "Far"}, {"TypeSpeed", 1.0}}},
                                    {user.uid, {{"Name", "There"}, {"TypeSpeed", 4.5}}}}));
    EXPECT_EQ(Keys(Read("?orderBy=TypeSpeed&limitToLast=1")), std::vector<std::string>{user.uid});

    // Redis lost everything (a restart without persistence): the answer follows, however it was cached.
    ASSERT_TRUE(redis_->FlushAll());
    Advance(std::chrono::milliseconds(51));
    EXPECT_EQ(Read(), ordered_json::object());
}

// The operator's --list-top of a large board: more records than one Lua call can unpack at once.
TEST_P(RedisBoardTest, TheWholeOfALargeBoardCanBeListed) {
    ordered_json records = ordered_json::object();
    // Speeds go from 0.000 to 6.999 and then start again, so 6.999 appears once and the first 2000
    // values twice, all within the limit of 7.
    for (int i = 0; i < 9000; ++i) records["u" + std::to_string(i)] = {{"Name", "P"}, {"TypeSpeed", (i % 7000) / 1000.0}};
    ASSERT_EQ(backend_->ImportRecords(records.dump(), nullptr), 9000);
    // The hundred records of an HTTP read do not apply to the backend itself, which gives as many
    // as it is asked for.
    const std::vector<Board::BoardRecord> all = backend_->ReadLast(100000);
    ASSERT_EQ(all.size(), 9000u);
    EXPECT_EQ(all.back().typeSpeed, 6.999);
    EXPECT_EQ(all.front().typeSpeed, 0.0);
}

// Redis alone, because these cases write to its keys directly. The cases of BoardServiceTest
// belong to that suite and are not run again here.
INSTANTIATE_TEST_SUITE_P(Storage, RedisBoardTest, ::testing::Values(Storage::Redis),
                         [](const ::testing::TestParamInfo<Storage>&) { return std::string("Redis"); });

}  // namespace
