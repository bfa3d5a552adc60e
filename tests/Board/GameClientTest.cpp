// The game's own board client (HttpCloudService over libcurl) against the service, and against a hostile board.
#include <gtest/gtest.h>

#include <httplib.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "Board/BoardServer.h"
#include "Board/SqliteBackend.h"
#include "Engine/Cloud/CredentialsFile.h"
#include "Engine/Cloud/EmbeddedCloudService.h"
#include "Engine/Cloud/HttpCloudService.h"
#include "Engine/TaskQueue.h"
#include "Engine/Text/Markup.h"
#include "Scripts/Data/RecordData.h"

namespace {

using Engine::Cloud::DataSnapshot;
using Engine::Cloud::HttpCloudService;
using Engine::Cloud::SignInResult;
using Engine::Cloud::TaskResult;
using nlohmann::ordered_json;

// A scratch directory named after the process id and the running test, so test processes running
// side by side don't share files. It has to be created inside a test body, because
// current_test_info() is null when no test is running. Two of them in one test would get the same
// path, and the second would wipe the first.
class TempDir {
public:
    TempDir() {
        path_ = std::filesystem::temp_directory_path() /
                ("tb-board-client-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run with the same name may have left, so a test starts without an
        // old database or identity file. A missing path is not an error here.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() { std::filesystem::remove_all(path_); }
    [[nodiscard]] const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// An httplib server on a loopback port, run on its own thread for the length of a test.
class RunningServer {
public:
    // Binding happens on the calling thread, so port_ is known before the listener thread starts.
    // The constructor returns only once the server reports that it is running; otherwise a short
    // test could reach stop() before the listen loop had begun. The server is held by reference,
    // so it must outlive this object.
    explicit RunningServer(httplib::Server& server) : server_(server) {
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::yield();
    }
    ~RunningServer() {
        // stop() makes listen_after_bind return, which lets the join finish. Destroying a thread
        // that is still joinable would end the process.
        server_.stop();
        thread_.join();
    }
    [[nodiscard]] std::string address() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    httplib::Server& server_;
    int port_ = 0;
    std::thread thread_;
};

// Runs the service's own server for a test.
class RunningBoard {
public:
    // With port 0 the bound port is whatever Bind returns; a test that must bring a board back on
    // a known address passes the port itself.
    explicit RunningBoard(Board::BoardBackend& backend, int port = 0) : server_(backend) {
        port_ = server_.Bind("127.0.0.1", port);
        thread_ = std::thread([this] { server_.Listen(); });
        while (!server_.IsRunning()) std::this_thread::yield();
    }
    ~RunningBoard() {
        server_.Stop();
        thread_.join();
    }
    [[nodiscard]] std::string address() const { return "http://127.0.0.1:" + std::to_string(port_); }
    [[nodiscard]] int port() const { return port_; }

private:
    Board::BoardServer server_;
    int port_ = 0;
    std::thread thread_;
};

// Asks for the 100 highest speeds and returns the snapshot. The callback writes into a local by
// reference, so both the wait and the drain have to happen before the function returns.
DataSnapshot ReadBoard(HttpCloudService& service, Engine::MainThreadQueue& queue) {
    DataSnapshot read;
    service.RootReference().Child("typeSpeedLeaderBoardUsers").OrderByChild("TypeSpeed").LimitToLast(100).GetValueAsync(
        [&](const DataSnapshot& s) { read = s; });
    service.WaitUntilIdle();
    queue.Drain();
    return read;
}

TEST(GameClient, SignsInWritesAndReadsTheServicesBoard) {
    TempDir dir;
    Board::SqliteBackend backend(dir.path() / "board.sqlite");
    RunningBoard board(backend);
    Engine::MainThreadQueue queue;
    HttpCloudService service(queue, board.address(), dir.path() / "identity.json");

    SignInResult signIn;
    service.SignInAnonymouslyAsync([&](const SignInResult& r) { signIn = r; });
    service.WaitUntilIdle();
    queue.Drain();
    ASSERT_TRUE(signIn.ok) << signIn.error;
    const std::string uid = signIn.user.UserId;

    // Every call has a result of its own, so the refused write below can't show the outcome of the
    // accepted one.
    const auto write = [&](const std::string& json) {
        TaskResult result;
        service.RootReference().Child("typeSpeedLeaderBoardUsers/" + uid).SetRawJsonValueAsync(json, [&](const TaskResult& r) { result = r; });
        service.WaitUntilIdle();
        queue.Drain();
        return result;
    };
    // 2.0625 is exact in binary, so rounding to three decimals meets a true tie, and the test
    // expects 2.062 rather than 2.063. The Cyrillic name checks that non-ASCII text comes back
    // unchanged from the board.
    const Assets::Scripts::Data::RecordData record{"Игрок_1", Assets::Scripts::Data::RoundTypeSpeed(2.0625)};
    const TaskResult written = write(Assets::Scripts::Data::WriteRecordJson(record));
    ASSERT_TRUE(written.ok) << written.error;
    const TaskResult refused = write(R"({"Name":"Cheat","TypeSpeed":9})");
    EXPECT_FALSE(refused.ok);
    EXPECT_FALSE(refused.error.empty());

    const DataSnapshot read = ReadBoard(service, queue);
    ASSERT_TRUE(read.ok) << read.error;
    const auto parsed = Assets::Scripts::Data::ReadBoard(read.rawJson);
    // One record with the first name and speed also shows that the refused write neither added an
    // entry nor replaced the accepted one.
    ASSERT_EQ(parsed.records.size(), 1u);
    EXPECT_EQ(parsed.records[0].first, uid);
    EXPECT_EQ(parsed.records[0].second.Name, "Игрок_1");
    EXPECT_EQ(parsed.records[0].second.TypeSpeed, 2.062);
}

// A board that is not ours (or was tampered with) answers 10,000 entries, most of them wrong: the game keeps
// the valid ones, at most a hundred, and a name full of markup stays a text that is shown escaped.
TEST(GameClient, AHostileBoardIsReadWithoutHarm) {
    ordered_json hostile = ordered_json::object();
    for (int i = 0; i < 10000; ++i) {
        const std::string uid = "h" + std::to_string(i);
        // Each case gets 1250 of the 10,000 entries, and only the last two have both a text name
        // and a number in a plausible range. 1e308 is still a finite double, so a finiteness check
        // alone would let it through; "NaN" is a string because JSON has no such number.
        switch (i % 8) {
            case 0: hostile[uid] = {{"Name", 12}, {"TypeSpeed", "fast"}}; break;
            case 1: hostile[uid] = {{"Name", "Big"}, {"TypeSpeed", 1e308}}; break;
            case 2: hostile[uid] = {{"Name", "Neg"}, {"TypeSpeed", -1}}; break;
            case 3: hostile[uid] = {{"Name", "Nan"}, {"TypeSpeed", "NaN"}}; break;
            case 4: hostile[uid] = "not a record"; break;
            case 5: hostile[uid] = {{"Name", nullptr}, {"TypeSpeed", nullptr}}; break;
            // Speeds here reach 6.98 (i = 1398 gives 698 / 100), above the 5.99 that the default
            // case reaches at i = 599. That puts markup names among the fastest entries, where the
            // cut to a hundred keeps some of them.
            case 6: hostile[uid] = {{"Name", "<color=#f00><size=400>X</size></color>"}, {"TypeSpeed", (i % 700) / 100.0}}; break;
            default: hostile[uid] = {{"Name", "Ok" + std::to_string(i)}, {"TypeSpeed", (i % 600) / 100.0}}; break;
        }
    }
    const std::string body = hostile.dump();
    httplib::Server server;
    // The handler ignores the query, so the client gets all 10,000 entries although it asked for
    // 100. The limit checked below is therefore kept on the game's side. The body is captured by
    // reference and must outlive the server thread.
    server.Get("/v1/boards/typeSpeedLeaderBoardUsers", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(body, "application/json");
    });
    RunningServer running(server);

    TempDir dir;
    Engine::MainThreadQueue queue;
    HttpCloudService service(queue, running.address(), dir.path() / "identity.json");
    const DataSnapshot read = ReadBoard(service, queue);
    ASSERT_TRUE(read.ok) << read.error;
    const auto parsed = Assets::Scripts::Data::ReadBoard(read.rawJson);
    ASSERT_EQ(parsed.records.size(), 100u);
    // Starting at the highest allowed speed lets one comparison check two things: the first record
    // against the ceiling, and each later one against the record before it. Speeds repeat in the
    // data, so equal neighbours must pass.
    double previous = Assets::Scripts::Data::kMaxBoardTypeSpeed;
    bool sawMarkup = false;
    for (const auto& [uid, record] : parsed.records) {
        EXPECT_TRUE(std::isfinite(record.TypeSpeed) && record.TypeSpeed >= 0 && record.TypeSpeed <= previous) << uid;
        previous = record.TypeSpeed;
        if (record.Name.find('<') != std::string::npos) {
            sawMarkup = true;
            EXPECT_EQ(Engine::Text::EscapeMarkup(record.Name).find("<color"), std::string::npos) << record.Name;
        }
    }
    // Without this the escaping check could pass by never having run.
    EXPECT_TRUE(sawMarkup);
}

// Answers that once emptied the board or crashed the game, each served by a board on 127.0.0.1: every one is
// taken, the odd record is skipped alone (or the too-deep answer refused as a whole), and nothing crashes.
TEST(GameClient, OddRecordsFromARealBoardAreSkippedAlone) {
    // Only a member of an object, not a whole document; the cases add the braces around it.
    const std::string good = R"("g": {"Name": "Good", "TypeSpeed": 3.5})";
    // Brackets nested 100,000 deep and properly closed: well-formed JSON that can exhaust the
    // stack of a parser that recurses once per level.
    const std::string deepName = std::string(100000, '[') + std::string(100000, ']');
    const struct {
        std::string body;
        std::size_t records;
        bool refused;  // the reader refuses the whole answer (with an error)
    } cases[] = {
        {"{" + good + R"(, "big": {"Name": "Big", "TypeSpeed": 1e400}})", 1, false},
        {"{" + good + R"(, "lone": {"Name": "\ud800", "TypeSpeed": 6}})", 1, false},
        {"{" + good + R"(, "nobody": {"Name": null, "TypeSpeed": 6}})", 2, false},
        {"{" + good + R"(, "deep": {"Name": )" + deepName + R"(, "TypeSpeed": 6}})", 0, true},
    };
    // Shared with the handler, which runs on the server's thread. The loop below must use this
    // variable and not declare its own, or case 0 would be served each time. It changes only
    // between reads, after ReadBoard has waited for the client to be idle.
    std::size_t next = 0;
    httplib::Server server;
    server.Get("/v1/boards/typeSpeedLeaderBoardUsers", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(cases[next].body, "application/json");
    });
    RunningServer running(server);
    TempDir dir;
    Engine::MainThreadQueue queue;
    HttpCloudService service(queue, running.address(), dir.path() / "identity.json");
    for (next = 0; next < std::size(cases); ++next) {
        const DataSnapshot read = ReadBoard(service, queue);
        // Holds for the too-deep answer too: the client hands the raw body on, and the refusal
        // comes from the record reader's own error.
        ASSERT_TRUE(read.ok) << next << ": " << read.error;
        const auto parsed = Assets::Scripts::Data::ReadBoard(read.rawJson);
        EXPECT_EQ(parsed.records.size(), cases[next].records) << next;
        EXPECT_EQ(parsed.error.empty(), !cases[next].refused) << next << ": " << parsed.error;
        // Only the null-name case expects two records. Its speed of 6 beats the good record's 3.5,
        // so it comes first.
        if (cases[next].records == 2) {
            EXPECT_EQ(parsed.records[0].second.Name, "") << "a name not set, in its place";
        }
    }
}

// The real transport, with every request the game made kept for the test to look at.
struct RecordingTransport {
    std::vector<Engine::Cloud::HttpRequest> requests;
    // The returned function captures this, so the recorder must outlive the client that uses it
    // and must not be moved. A request is stored before it is sent, so one that fails is counted
    // as well.
    Engine::Cloud::HttpTransport Transport() {
        return [this](const Engine::Cloud::HttpRequest& request) {
            requests.push_back(request);
            return Engine::Cloud::CurlTransport(request);
        };
    }
    [[nodiscard]] int Count(const std::string& method) const {
        return static_cast<int>(std::count_if(requests.begin(), requests.end(), [&](const auto& r) { return r.method == method; }));
    }
    // Looks for the text anywhere inside a header line, so a secret embedded in a longer value is
    // found. URLs and bodies are not searched.
    [[nodiscard]] bool Sent(const std::string& text) const {
        for (const auto& r : requests)
            for (const std::string& h : r.headers)
                if (h.find(text) != std::string::npos) return true;
        return false;
    }
};

// The game's client as the cloud manager drives it: sign in, then write a record at the user's place.
struct GameClient {
    GameClient(const std::string& address, const std::filesystem::path& identity, RecordingTransport& recording)
        : service(queue, address, identity, recording.Transport()) {}

    // Sets uid only on success. Write builds its path from uid, so a sign-in has to come first.
    SignInResult SignIn() {
        SignInResult result;
        service.SignInAnonymouslyAsync([&](const SignInResult& r) { result = r; });
        service.WaitUntilIdle();
        queue.Drain();
        if (result.ok) uid = result.user.UserId;
        return result;
    }
    TaskResult Write(double speed, const std::string& name = "Player") {
        TaskResult result;
        const Assets::Scripts::Data::RecordData record{name, speed};
        service.RootReference().Child("typeSpeedLeaderBoardUsers/" + uid).SetRawJsonValueAsync(
            Assets::Scripts::Data::WriteRecordJson(record), [&](const TaskResult& r) { result = r; });
        service.WaitUntilIdle();
        queue.Drain();
        // A write may have signed in anew on the way; taking over the new id sends later writes to
        // the new user's place.
        if (!result.newUserId.empty()) uid = result.newUserId;
        return result;
    }

    // Declared before the service because members are initialized in this order and the service is
    // constructed with the queue.
    Engine::MainThreadQueue queue;
    HttpCloudService service;
    std::string uid;
};

TEST(GameClient, AnIdentityBelongsToTheBoardAddressThatMadeIt) {
    TempDir dir;
    Board::SqliteBackend first(dir.path() / "first.sqlite"), second(dir.path() / "second.sqlite");
    RunningBoard boardA(first), boardB(second);
    const auto identity = dir.path() / "identity.json";
    // One recorder per client, declared outside the blocks so that the requests can still be
    // counted after the client is gone.
    RecordingTransport toA, toB, backToA;

    std::string uidA;
    {
        // Each client lives in its own block, so it is destroyed before the next one opens the
        // same identity file.
        GameClient client(boardA.address(), identity, toA);
        ASSERT_TRUE(client.SignIn().ok);
        ASSERT_TRUE(client.Write(2.0).ok);
        uidA = client.uid;
    }
    const auto kept = Engine::Cloud::LoadBoardIdentity(identity, boardA.address());
    ASSERT_TRUE(kept);
    {
        // The trailing slash checks that an address written this way still leads to working
        // requests.
        GameClient client(boardB.address() + "/", identity, toB);
        ASSERT_TRUE(client.SignIn().ok);
        EXPECT_NE(client.uid, uidA);
        const TaskResult written = client.Write(3.0);
        EXPECT_TRUE(written.ok) << written.error;
        // An empty new id means the board accepted the identity at the first try, with no second
        // sign-in during the write.
        EXPECT_TRUE(written.newUserId.empty());
    }
    EXPECT_EQ(toB.Count("POST"), 1) << "a sign-in of its own on the second board";
    EXPECT_FALSE(toB.Sent(kept->secret)) << "the first board's secret went to the second";
    {
        GameClient client(boardA.address(), identity, backToA);
        ASSERT_TRUE(client.SignIn().ok);
        EXPECT_EQ(client.uid, uidA) << "the first board's identity is still kept";
    }
    // Sign-ins are the POST requests and writes the PUTs, so zero here means the identity came
    // from the file, which still holds it after the visit to the second board.
    EXPECT_EQ(backToA.Count("POST"), 0);
}

TEST(GameClient, ABoardThatForgotTheIdentityGetsOneFreshSignInAndOneRetry) {
    TempDir dir;
    const auto identity = dir.path() / "identity.json";
    Board::SqliteBackend before(dir.path() / "before.sqlite");
    // Held by pointer so that the board can be shut down and replaced while the client lives on.
    std::unique_ptr<RunningBoard> board = std::make_unique<RunningBoard>(before);
    const int port = board->port();
    RecordingTransport recording;
    GameClient client(board->address(), identity, recording);
    ASSERT_TRUE(client.SignIn().ok);
    ASSERT_TRUE(client.Write(2.0).ok);
    const std::string oldUid = client.uid;

    // The board comes back on the same address with none of its records.
    board.reset();
    Board::SqliteBackend after(dir.path() / "after.sqlite");
    // The old board was reset first because make_unique runs before the assignment would destroy
    // it, and the port would still be taken.
    board = std::make_unique<RunningBoard>(after, port);
    // Drops the first sign-in and write, so the counts below cover only what happens after the
    // board's return.
    recording.requests.clear();
    // Expected course: a PUT with the old identity is refused, one POST signs in again, and a
    // second PUT stores the record under the new id. That makes one POST and two PUTs.
    const TaskResult written = client.Write(2.5);
    ASSERT_TRUE(written.ok) << written.error;
    EXPECT_FALSE(written.newUserId.empty());
    EXPECT_NE(written.newUserId, oldUid);
    EXPECT_EQ(recording.Count("POST"), 1);
    EXPECT_EQ(recording.Count("PUT"), 2);
    // Reads the database directly, not through the client, to show that the retry left exactly one
    // record.
    const auto records = after.ReadLast(10);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].uid, written.newUserId);
    EXPECT_EQ(Engine::Cloud::LoadBoardIdentity(identity, board->address())->uid, written.newUserId) << "the new identity is kept";
    EXPECT_TRUE(client.service.Reachable());
}

// A board that takes names of up to 5 letters refuses "Player" and says so in a way the game reads: the
// longest name it takes. The game's own board, made with the same rule, answers alike.
TEST(GameClient, ANameLongerThanTheBoardTakesIsRefusedWithTheLongestItTakes) {
    TempDir dir;
    Engine::Cloud::BoardRules rules;
    rules.nameMaxCodePoints = 5;
    Board::SqliteBackend backend(dir.path() / "board.sqlite", rules);
    RunningBoard board(backend);
    RecordingTransport recording;
    GameClient client(board.address(), dir.path() / "identity.json", recording);
    ASSERT_TRUE(client.SignIn().ok);
    const TaskResult refused = client.Write(2.0, "Player");
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.nameMaxLength, 5) << refused.error;
    EXPECT_TRUE(client.service.Reachable()) << "a refused name is not a board out of reach";
    // Five letters but ten bytes in UTF-8: accepted, so the limit counts code points, not bytes.
    const TaskResult written = client.Write(2.0, "Игрок");
    EXPECT_TRUE(written.ok) << written.error;
    EXPECT_EQ(written.nameMaxLength, 0);
    // The name fits this time, so the refusal must leave nameMaxLength at 0; the field is set only
    // when the name's length is the reason.
    const TaskResult otherRefusal = client.Write(9.0, "Игрок");
    EXPECT_FALSE(otherRefusal.ok);
    EXPECT_EQ(otherRefusal.nameMaxLength, 0) << "refused for its speed, not its name";

    Engine::MainThreadQueue queue;
    // The same rules over an in-memory SQLite database, with no server in between. Draining the
    // queue is enough here to get the results; there is no wait for a request.
    Engine::Cloud::EmbeddedCloudService embedded(queue, std::make_unique<Engine::Cloud::BoardStore>(":memory:", rules),
                                                 dir.path() / "embedded-identity.json");
    SignInResult signIn;
    embedded.SignInAnonymouslyAsync([&](const SignInResult& r) { signIn = r; });
    queue.Drain();
    ASSERT_TRUE(signIn.ok) << signIn.error;
    TaskResult local;
    embedded.RootReference().Child("typeSpeedLeaderBoardUsers/" + signIn.user.UserId).SetRawJsonValueAsync(
        Assets::Scripts::Data::WriteRecordJson({"Player", 2.0}), [&](const TaskResult& r) { local = r; });
    queue.Drain();
    EXPECT_FALSE(local.ok);
    EXPECT_EQ(local.nameMaxLength, 5) << local.error;
}

TEST(GameClient, ABoardThatStillRefusesIsNotReachable) {
    httplib::Server server;
    // Counted on the server's thread and compared only after the client's calls have waited for
    // their requests to end.
    int signIns = 0, writes = 0;
    // Hands out the same id at each sign-in, so a repeated sign-in succeeds but can't help the
    // write that follows.
    server.Post("/v1/signin", [&](const httplib::Request&, httplib::Response& res) {
        ++signIns;
        res.set_content(R"({"uid":"0123456789abcdef0123456789abcdef","secret":"abcdef"})", "application/json");
    });
    server.Put(R"(/v1/boards/typeSpeedLeaderBoardUsers/(\w+))", [&](const httplib::Request&, httplib::Response& res) {
        ++writes;
        res.status = 401;
        res.set_content(R"({"error":"unknown user"})", "application/json");
    });
    RunningServer running(server);
    TempDir dir;
    RecordingTransport recording;
    GameClient client(running.address(), dir.path() / "identity.json", recording);
    ASSERT_TRUE(client.SignIn().ok);
    EXPECT_TRUE(client.service.Reachable());
    const TaskResult written = client.Write(2.0);
    EXPECT_FALSE(written.ok);
    // One sign-in from the explicit call and one after the first 401. The retried write gets 401
    // again, and the client then gives up instead of looping.
    EXPECT_EQ(signIns, 2);
    EXPECT_EQ(writes, 2) << "one retry, no more";
    // Being refused after a fresh sign-in counts as out of reach, unlike a refused name, which
    // leaves the board reachable.
    EXPECT_FALSE(client.service.Reachable());
}

}  // namespace
