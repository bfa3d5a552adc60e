// The game's own board client (HttpCloudService over libcurl) against the service, and against a hostile board.
#include <gtest/gtest.h>

#include <httplib.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "Board/BoardServer.h"
#include "Board/SqliteBackend.h"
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

class TempDir {
public:
    TempDir() {
        path_ = std::filesystem::temp_directory_path() /
                ("tb-board-client-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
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
    explicit RunningServer(httplib::Server& server) : server_(server) {
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::yield();
    }
    ~RunningServer() {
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
    explicit RunningBoard(Board::BoardBackend& backend) : server_(backend) {
        port_ = server_.Bind("127.0.0.1", 0);
        thread_ = std::thread([this] { server_.Listen(); });
        while (!server_.IsRunning()) std::this_thread::yield();
    }
    ~RunningBoard() {
        server_.Stop();
        thread_.join();
    }
    [[nodiscard]] std::string address() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    Board::BoardServer server_;
    int port_ = 0;
    std::thread thread_;
};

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

    const auto write = [&](const std::string& json) {
        TaskResult result;
        service.RootReference().Child("typeSpeedLeaderBoardUsers/" + uid).SetRawJsonValueAsync(json, [&](const TaskResult& r) { result = r; });
        service.WaitUntilIdle();
        queue.Drain();
        return result;
    };
    const Assets::Scripts::Data::RecordData record{"Игрок_1", Assets::Scripts::Data::RoundTypeSpeed(2.0625)};
    const TaskResult written = write(Assets::Scripts::Data::WriteRecordJson(record));
    ASSERT_TRUE(written.ok) << written.error;
    const TaskResult refused = write(R"({"Name":"Cheat","TypeSpeed":9})");
    EXPECT_FALSE(refused.ok);
    EXPECT_FALSE(refused.error.empty());

    const DataSnapshot read = ReadBoard(service, queue);
    ASSERT_TRUE(read.ok) << read.error;
    const auto parsed = Assets::Scripts::Data::ReadBoard(read.rawJson);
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
        switch (i % 8) {
            case 0: hostile[uid] = {{"Name", 12}, {"TypeSpeed", "fast"}}; break;
            case 1: hostile[uid] = {{"Name", "Big"}, {"TypeSpeed", 1e308}}; break;
            case 2: hostile[uid] = {{"Name", "Neg"}, {"TypeSpeed", -1}}; break;
            case 3: hostile[uid] = {{"Name", "Nan"}, {"TypeSpeed", "NaN"}}; break;
            case 4: hostile[uid] = "not a record"; break;
            case 5: hostile[uid] = {{"Name", nullptr}, {"TypeSpeed", nullptr}}; break;
            case 6: hostile[uid] = {{"Name", "<color=#f00><size=400>X</size></color>"}, {"TypeSpeed", (i % 700) / 100.0}}; break;
            default: hostile[uid] = {{"Name", "Ok" + std::to_string(i)}, {"TypeSpeed", (i % 600) / 100.0}}; break;
        }
    }
    const std::string body = hostile.dump();
    httplib::Server server;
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
    EXPECT_TRUE(sawMarkup);
}

// Answers that once emptied the board or crashed the game, each served by a board on 127.0.0.1: every one is
// taken, the odd record is skipped alone (or the too-deep answer refused as a whole), and nothing crashes.
TEST(GameClient, OddRecordsFromARealBoardAreSkippedAlone) {
    const std::string good = R"("g": {"Name": "Good", "TypeSpeed": 3.5})";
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
        ASSERT_TRUE(read.ok) << next << ": " << read.error;
        const auto parsed = Assets::Scripts::Data::ReadBoard(read.rawJson);
        EXPECT_EQ(parsed.records.size(), cases[next].records) << next;
        EXPECT_EQ(parsed.error.empty(), !cases[next].refused) << next << ": " << parsed.error;
        if (cases[next].records == 2) {
            EXPECT_EQ(parsed.records[0].second.Name, "") << "a name not set, in its place";
        }
    }
}

}  // namespace
