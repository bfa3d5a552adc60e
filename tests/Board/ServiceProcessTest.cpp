// The built typebattle-board as an operator starts it.
#include <gtest/gtest.h>

#include <httplib.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "LoopbackHttp.h"
#include "RedisServerProcess.h"

namespace {

// The service started with `args`, its standard output and error read through one pipe.
class ServiceProcess {
public:
    // Both output streams of the child go into one pipe, so ReadUntil sees them in the order they
    // were written. The list is taken by value because the program path is put in front of it.
    explicit ServiceProcess(std::vector<std::string> args) {
        args.insert(args.begin(), TB_BOARD_EXE);
        int fds[2];
        if (::pipe(fds) != 0) return;
        // execv wants writable char pointers ended by a null one. They point into the strings of
        // args, so args must not change once this loop has run.
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_ = ::fork();
        // The child only rewires its descriptors and replaces itself. If execv returns, _exit ends
        // the child without running exit handlers or flushing stream buffers copied from the test,
        // and Wait then gives 127.
        if (pid_ == 0) {
            ::dup2(fds[1], STDERR_FILENO);
            ::dup2(fds[1], STDOUT_FILENO);
            ::close(fds[0]);
            ::close(fds[1]);
            ::execv(TB_BOARD_EXE, argv.data());
            ::_exit(127);
        }
        ::close(fds[1]);
        // The parent's copy of the write end is closed by now. While it stayed open, fgets would
        // never meet the end of the output, and a read to the end would hang.
        err_ = ::fdopen(fds[0], "r");
    }
    // A failed ASSERT leaves a test early, so a child still running is killed and reaped here.
    // After Stop, Kill or Wait, pid_ is -1 and no signal is sent.
    ~ServiceProcess() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            Wait();
        }
        if (err_) std::fclose(err_);
    }

    // Reads standard error up to a line holding `text` (true) or its end (false); every line read is kept.
    bool ReadUntil(const std::string& text) {
        char line[4096];
        // fgets blocks until the process writes a line or the last write end closes. A line longer
        // than 4095 characters arrives in pieces, each searched by itself.
        while (err_ && std::fgets(line, sizeof line, err_)) {
            output_ += line;
            if (std::string(line).find(text) != std::string::npos) return true;
        }
        return false;
    }
    // Gives 0 only when the process handles the signal and exits by itself with 0; dying from the
    // signal gives -1.
    int Stop() {
        ::kill(pid_, SIGTERM);
        return Wait();
    }
    // SIGKILL cannot be caught, so the process gets no chance to finish or flush anything. It is
    // gone when this returns, and another can be started in its place.
    void Kill() {
        ::kill(pid_, SIGKILL);
        Wait();
    }
    // Reaps the child and forgets its id, so it is called once per process. An exit code comes
    // back as it is, and death by a signal as -1.
    int Wait() {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Holds only what ReadUntil has read so far, not everything the process has written.
    [[nodiscard]] const std::string& output() const { return output_; }

private:
    pid_t pid_ = -1;
    FILE* err_ = nullptr;
    std::string output_;
};

// The process id and the test's name keep parallel runs apart, and leftovers under the same name
// are cleared first. It works only inside a running test, since current_test_info is null
// elsewhere.
std::filesystem::path TempFolder() {
    auto dir = std::filesystem::temp_directory_path() /
               ("tb-board-process-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

TEST(BoardProcess, StartsWithTheSeedServesItAndStopsCleanlyOnTerm) {
    const auto dir = TempFolder();
    const int port = TestSupport::FreeLoopbackPort();
    ServiceProcess service({"--port", std::to_string(port), "--db", (dir / "board.sqlite").string(), "--seed",
                            std::string(TB_ASSETS_DIR) + "/BoardSeed.json"});
    // Waiting for this line keeps the first request from going out before the service accepts
    // connections.
    ASSERT_TRUE(service.ReadUntil("listening on")) << service.output();
    // Reading stopped at the listening line, so the import must have been reported by then.
    EXPECT_NE(service.output().find("5 records imported"), std::string::npos) << service.output();

    httplib::Client client("127.0.0.1", port);
    auto res = client.Get("/v1/boards/typeSpeedLeaderBoardUsers?orderBy=TypeSpeed&limitToLast=100");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    // The query allows 100 records, so a count of five is the whole board and not a cut of it.
    EXPECT_EQ(nlohmann::json::parse(res->body).size(), 5u);
    EXPECT_EQ(service.Stop(), 0);
    EXPECT_TRUE(std::filesystem::exists(dir / "board.sqlite"));
    std::filesystem::remove_all(dir);
}

TEST(BoardProcess, RefusesWhatItCannotStartWith) {
    const auto dir = TempFolder();
    // Code 2 goes with a command line that is wrong in itself, code 1 with a well-formed one whose
    // file, store or certificate fails. The seed file serves as settings in one case because it
    // exists but lacks the name limit.
    const struct {
        std::vector<std::string> args;
        int code;
        const char* says;
    } cases[] = {
        {{"--frobnicate", "1"}, 2, "unknown argument --frobnicate"},
        {{"--port"}, 2, "--port needs a value"},
        {{"--redis", "localhost"}, 2, "--redis takes host:port"},
        {{"--port", "0", "--db", (dir / "b.sqlite").string(), "--seed", (dir / "missing.json").string()}, 1, "cannot read the seed file"},
        {{"--port", "0", "--db", (dir / "no" / "such" / "b.sqlite").string()}, 1, "cannot open"},
        {{"--port", "0", "--redis", "127.0.0.1:1"}, 1, "redis 127.0.0.1:1"},
        {{"--port", "0", "--db", ""}, 2, "--db needs a file name"},
        {{"--port", "0", "--db", (dir / "b.sqlite").string(), "--settings", (dir / "none.json").string()}, 1, "cannot read the settings file"},
        {{"--port", "0", "--db", (dir / "b.sqlite").string(), "--settings", std::string(TB_ASSETS_DIR) + "/BoardSeed.json"}, 1,
         "has no playerNameMaxLength from 1 to 256"},
        {{"--cert", (dir / "cert.pem").string()}, 2, "--cert and --key go together"},
        {{"--remove", "a", "--ban", "b"}, 2, "give one of --remove, --ban and --list-top"},
        {{"--list-top", "0"}, 2, "--list-top takes 1 to 100000"},
        {{"--port", "0", "--db", (dir / "b.sqlite").string(), "--cert", (dir / "none.pem").string(), "--key", (dir / "none.pem").string()},
         1, "cannot be used"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        ServiceProcess service(c.args);
        // Reading to the end before Wait also keeps the process from blocking on a full pipe.
        service.ReadUntil("\x01");  // to the end
        EXPECT_EQ(service.Wait(), c.code) << service.output();
        EXPECT_NE(service.output().find(c.says), std::string::npos) << service.output();
    }
    std::filesystem::remove_all(dir);
}

TEST(BoardProcess, ASecondCopyOnTheSamePortStopsWithAClearError) {
    const auto dir = TempFolder();
    const int port = TestSupport::FreeLoopbackPort();
    ServiceProcess first({"--port", std::to_string(port), "--db", (dir / "a.sqlite").string()});
    ASSERT_TRUE(first.ReadUntil("listening on")) << first.output();
    // The second copy has a database of its own, so the port is the only thing the two compete
    // for.
    ServiceProcess second({"--port", std::to_string(port), "--db", (dir / "b.sqlite").string()});
    second.ReadUntil("\x01");
    EXPECT_EQ(second.Wait(), 1) << second.output();
    EXPECT_NE(second.output().find("the port is in use"), std::string::npos) << second.output();
    // The first copy must still be running and able to stop normally after the second has failed.
    EXPECT_EQ(first.Stop(), 0);
    std::filesystem::remove_all(dir);
}

TEST(BoardProcess, ASeedNestedTooDeeplyIsRefusedWithAMessage) {
    const auto dir = TempFolder();
    {
        // The inner block closes the stream, so the whole text is in the file before the service
        // opens it.
        std::ofstream deep(dir / "deep.json", std::ios::binary);
        // The brackets balance, so this is well-formed JSON, 100000 levels deep against a limit of
        // 256.
        deep << std::string(100000, '[') << std::string(100000, ']');
    }
    ServiceProcess service({"--port", "0", "--db", (dir / "b.sqlite").string(), "--seed", (dir / "deep.json").string()});
    // A seed file that cannot be read ends the service with code 1, but one refused for its depth
    // is only reported, and the service goes on to listen.
    EXPECT_TRUE(service.ReadUntil("listening on")) << service.output();
    EXPECT_NE(service.output().find("the records nest deeper than 256 levels"), std::string::npos) << service.output();
    EXPECT_EQ(service.Stop(), 0);
    std::filesystem::remove_all(dir);
}

// The moderation commands on the board a service uses, with the service stopped or running (Redis).
TEST(BoardProcess, TheOperatorListsRemovesAndBansFromTheCommandLine) {
    const auto dir = TempFolder();
    {
        std::ofstream seed(dir / "seed.json", std::ios::binary);
        seed << R"({"slow":{"Name":"Slow","TypeSpeed":2},"fast":{"Name":"Fast","TypeSpeed":6.5},"mid":{"Name":"Mid","TypeSpeed":4}})";
    }
    std::unique_ptr<TestSupport::RedisServerProcess> redis;
    if (TestSupport::RedisServerProcess::Available()) redis = std::make_unique<TestSupport::RedisServerProcess>();
    // Each store is exactly two words, an option and its value; the code below relies on that when
    // it passes store[0] and store[1]. Redis joins only if its server is running, so SQLite is
    // tested either way.
    std::vector<std::vector<std::string>> stores{{"--db", (dir / "board.sqlite").string()}};
    if (redis && redis->running()) stores.push_back({"--redis", "127.0.0.1:" + std::to_string(redis->port())});
    for (const auto& store : stores) {
        SCOPED_TRACE(store[0]);
        // Runs one command to its end against the current store, checks its exit code and returns
        // a copy of its output, since the process object dies with the call.
        const auto run = [&](std::vector<std::string> args, int code) {
            args.insert(args.begin(), store.begin(), store.end());
            ServiceProcess command(args);
            command.ReadUntil("\x01");
            EXPECT_EQ(command.Wait(), code) << command.output();
            return command.output();
        };
        {
            // A full start and stop puts the three records into the store before any command runs
            // on it.
            ServiceProcess seeding({"--port", "0", "--seed", (dir / "seed.json").string(), store[0], store[1]});
            ASSERT_TRUE(seeding.ReadUntil("listening on")) << seeding.output();
            EXPECT_EQ(seeding.Stop(), 0);
        }
        // The two fastest of three, 6.5 and 4, come first. The columns are rank, speed to three
        // decimals, id and name, and the exact match allows no other output on either stream.
        EXPECT_EQ(run({"--list-top", "2"}, 0), "1\t6.500\tfast\tFast\n2\t4.000\tmid\tMid\n");
        EXPECT_NE(run({"--remove", "mid"}, 0).find("the record of mid is removed"), std::string::npos);
        // Removing the same id again finds nothing, which is code 1 and not a silent success.
        EXPECT_NE(run({"--remove", "mid"}, 1).find("mid has no record"), std::string::npos);
        EXPECT_NE(run({"--ban", "fast"}, 0).find("fast is banned"), std::string::npos);
        // With mid removed and fast banned, slow moves up to rank 1; asking for five gives the one
        // that is left.
        EXPECT_EQ(run({"--list-top", "5"}, 0), "1\t2.000\tslow\tSlow\n");
    }
    std::filesystem::remove_all(dir);
}

// Several service processes on one Redis share their limit counts: a flood spread over both gets no more than
// one process would give it.
TEST(BoardProcess, ProcessesOnOneRedisShareTheirLimits) {
    if (!TestSupport::RedisServerProcess::Available()) GTEST_SKIP() << "redis-server is not installed";
    TestSupport::RedisServerProcess redis;
    ASSERT_TRUE(redis.running()) << redis.error();
    int ports[2] = {TestSupport::FreeLoopbackPort(), 0};
    // Two draws may give the same port, so the second is repeated until it differs.
    do ports[1] = TestSupport::FreeLoopbackPort();
    while (ports[1] == ports[0]);
    std::unique_ptr<ServiceProcess> services[2];
    for (int i = 0; i < 2; ++i) {
        services[i] = std::make_unique<ServiceProcess>(
            std::vector<std::string>{"--port", std::to_string(ports[i]), "--redis", "127.0.0.1:" + std::to_string(redis.port())});
        ASSERT_TRUE(services[i]->ReadUntil("listening on")) << services[i]->output();
    }

    // Twenty sign-ins from one address, in turn through each process: the address's ten a day in all.
    std::string uid, secret;
    int made = 0;
    for (int i = 0; i < 20; ++i) {
        // Each process gets ten of the twenty requests. With separate counts of ten a day, all
        // twenty would pass and made would be 20.
        const auto answer = TestSupport::RawRequest("127.0.0.5", ports[i % 2], TestSupport::RequestText("POST", "/v1/signin", {}, "{}"));
        if (answer.status == 200) {
            ++made;
            const auto body = nlohmann::json::parse(answer.body);
            // Every success overwrites these, so the writes below use the last identity that was
            // made.
            uid = body["uid"];
            secret = body["secret"];
        } else {
            EXPECT_EQ(answer.status, 429) << answer.body;
            EXPECT_NE(answer.body.find("from this address today"), std::string::npos) << answer.body;
        }
    }
    EXPECT_EQ(made, 10);

    // One identity writing through both (from another address, whose own budget is whole): five an hour in all.
    int written = 0;
    // Four writes go to each process, fewer than five, so separate counts would let all eight
    // through.
    for (int i = 0; i < 8; ++i) {
        const std::string body = nlohmann::json{{"Name", "Flood"}, {"TypeSpeed", 1 + i * 0.5}}.dump();
        const auto answer = TestSupport::RawRequest(
            "127.0.0.6", ports[i % 2],
            TestSupport::RequestText("PUT", "/v1/boards/typeSpeedLeaderBoardUsers/" + uid,
                                     "Authorization: Bearer " + secret + "\r\nContent-Type: application/json\r\n", body));
        if (answer.status == 200) ++written;
        else EXPECT_EQ(answer.status, 429) << answer.body;
    }
    EXPECT_EQ(written, 5);
    for (auto& service : services) EXPECT_EQ(service->Stop(), 0);
}

// The name limit is the game's own setting, and a longer name's refusal says what the limit is.
TEST(BoardProcess, TakesItsNameLimitFromTheGamesSettings) {
    const auto dir = TempFolder();
    {
        std::ofstream settings(dir / "settings.json", std::ios::binary);
        settings << R"({"boardAddress": "", "playerNameMaxLength": 20})";
    }
    const int port = TestSupport::FreeLoopbackPort();
    ServiceProcess service({"--port", std::to_string(port), "--db", (dir / "b.sqlite").string(), "--settings", (dir / "settings.json").string()});
    ASSERT_TRUE(service.ReadUntil("listening on")) << service.output();
    // The limit read from the file is already announced at startup, before any request tests it.
    EXPECT_NE(service.output().find("names of 1 to 20 letters"), std::string::npos) << service.output();

    httplib::Client client("127.0.0.1", port);
    auto signIn = client.Post("/v1/signin", "{}", "application/json");
    ASSERT_TRUE(signIn);
    const auto identity = nlohmann::json::parse(signIn->body);
    // A write names the identity by uid in its path and proves it with the secret as a bearer
    // token.
    const httplib::Headers auth{{"Authorization", "Bearer " + identity["secret"].get<std::string>()}};
    const std::string path = "/v1/boards/typeSpeedLeaderBoardUsers/" + identity["uid"].get<std::string>();
    auto written = client.Put(path.c_str(), auth, nlohmann::json{{"Name", std::string(20, 'n')}, {"TypeSpeed", 2}}.dump(), "application/json");
    ASSERT_TRUE(written);
    EXPECT_EQ(written->status, 200) << written->body;
    // Only the name's length differs from the write before, so 20 letters accepted and 21 refused
    // pin the limit exactly.
    auto refused = client.Put(path.c_str(), auth, nlohmann::json{{"Name", std::string(21, 'n')}, {"TypeSpeed", 2}}.dump(), "application/json");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 400);
    EXPECT_NE(refused->body.find("Name must be 1 to 20 letters"), std::string::npos) << refused->body;
    EXPECT_EQ(service.Stop(), 0);
    std::filesystem::remove_all(dir);
}

// kill -9 in the middle of a burst of writes, on each store: after a restart every acknowledged write is there
// (a write under way when the service died may be there too, never anything older).
TEST(BoardProcess, EveryAcknowledgedWriteSurvivesAKillDuringABurst) {
    const auto dir = TempFolder();
    std::unique_ptr<TestSupport::RedisServerProcess> redis;
    if (TestSupport::RedisServerProcess::Available()) redis = std::make_unique<TestSupport::RedisServerProcess>();
    std::vector<std::vector<std::string>> stores{{"--db", (dir / "board.sqlite").string()}};
    if (redis && redis->running()) stores.push_back({"--redis", "127.0.0.1:" + std::to_string(redis->port())});
    // In all 200 writes: each of the eight threads has five identities and writes each of them
    // five times.
    constexpr int kIdentities = 40, kWrites = 5, kThreads = 8;
    for (const auto& store : stores) {
        SCOPED_TRACE(store[0]);
        const int port = TestSupport::FreeLoopbackPort();
        auto service = std::make_unique<ServiceProcess>(std::vector<std::string>{"--port", std::to_string(port), store[0], store[1]});
        ASSERT_TRUE(service->ReadUntil("listening on")) << service->output();

        // Each identity from a network of its own (the service's own limits stay as they are).
        struct Identity {
            std::string source, uid, secret;
            // Stays at -1 until a write is acknowledged. One thread alone writes it, and the test
            // reads it only after the join, so it needs no lock.
            double acknowledged = -1;
        };
        // Sized once and never grown, so the references the threads hold into it stay valid.
        std::vector<Identity> identities(kIdentities);
        for (int i = 0; i < kIdentities; ++i) {
            identities[i].source = "127.0." + std::to_string(i + 1) + ".1";
            const auto answer = TestSupport::RawRequest(identities[i].source, port, TestSupport::RequestText("POST", "/v1/signin", {}, "{}"));
            ASSERT_EQ(answer.status, 200) << answer.body;
            const auto body = nlohmann::json::parse(answer.body);
            identities[i].uid = body["uid"];
            identities[i].secret = body["secret"];
        }
        std::atomic<int> acknowledged{0};
        std::vector<std::thread> writers;
        for (int t = 0; t < kThreads; ++t) {
            // t is captured by value because the loop goes on changing it; the rest is captured by
            // reference and outlives the threads, which are joined below.
            writers.emplace_back([&, t] {
                // With the write number outermost, an identity's speeds go out in rising order.
                // Thread 3 goes through identities 3, 11, 19, 27 and 35, then starts again with
                // the next write.
                for (int w = 0; w < kWrites; ++w)
                    for (int i = t; i < kIdentities; i += kThreads) {
                        Identity& who = identities[i];
                        // Identity 7's write 2 is (1000 + 700 + 2) / 1000 = 1.702. Successive
                        // writes differ by one thousandth, so the stored speed tells which write
                        // it came from.
                        const double speed = (1000 + i * 100 + w) / 1000.0;
                        const std::string body = nlohmann::json{{"Name", "P" + std::to_string(i)}, {"TypeSpeed", speed}}.dump();
                        const auto answer = TestSupport::RawRequest(
                            who.source, port,
                            TestSupport::RequestText("PUT", "/v1/boards/typeSpeedLeaderBoardUsers/" + who.uid,
                                                     "Authorization: Bearer " + who.secret + "\r\nContent-Type: application/json\r\n", body));
                        // Stopping at the first failure leaves at most one unacknowledged write
                        // per identity, which the check after the restart counts on.
                        if (answer.status != 200) return;  // the service is gone
                        who.acknowledged = speed;
                        ++acknowledged;
                    }
            });
        }
        while (acknowledged.load() < kIdentities * kWrites / 2) std::this_thread::yield();
        // Half the writes, 100 of 200, are acknowledged by now, while the threads are still
        // sending.
        service->Kill();
        for (std::thread& w : writers) w.join();
        // Had all 200 been acknowledged, the kill would have interrupted nothing and the test
        // would show nothing.
        EXPECT_LT(acknowledged.load(), kIdentities * kWrites) << "the kill came after the burst";

        // The new process has the same store and port, and knows only what the store kept.
        service = std::make_unique<ServiceProcess>(std::vector<std::string>{"--port", std::to_string(port), store[0], store[1]});
        ASSERT_TRUE(service->ReadUntil("listening on")) << service->output();
        httplib::Client client("127.0.0.1", port);
        auto res = client.Get("/v1/boards/typeSpeedLeaderBoardUsers?orderBy=TypeSpeed&limitToLast=100");
        ASSERT_TRUE(res);
        const auto board = nlohmann::json::parse(res->body);
        for (const Identity& who : identities) {
            // Nothing was promised to an identity without an acknowledged write, so it may be on
            // the board or not.
            if (who.acknowledged < 0) continue;
            ASSERT_TRUE(board.contains(who.uid)) << who.uid;
            // In thousandths: the acknowledged write, or the one after it that was under way.
            const long long stored = std::llround(board[who.uid]["TypeSpeed"].get<double>() * 1000);
            const long long expected = std::llround(who.acknowledged * 1000);
            // After an acknowledged 1.702, a stored 1702 or 1703 passes; 1701 would mean that an
            // acknowledged write was lost.
            EXPECT_TRUE(stored == expected || stored == expected + 1) << who.uid << ": " << stored << " for " << expected;
        }
        EXPECT_EQ(service->Stop(), 0);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
