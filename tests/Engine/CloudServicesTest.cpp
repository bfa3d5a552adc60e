// The cloud services: main-thread delivery, the embedded board's mapping onto the store, the HTTP client's
// requests and answers, and the scriptable fake.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <thread>

#include <nlohmann/json.hpp>

#include "Engine/Cloud/EmbeddedCloudService.h"
#include "Engine/Cloud/FakeCloudService.h"
#include "Engine/Cloud/HttpCloudService.h"
#include "Engine/Log.h"
#include "StorageTestDir.h"

namespace {

using namespace Engine::Cloud;

// A service on real files in a temporary directory, with helpers that turn its callbacks into
// return values. Members are destroyed from the bottom up, so the service goes first, then the
// queue it posts to, then the directory that holds its database.
struct Embedded {
    StorageTest::TempDir dir;
    Engine::MainThreadQueue queue;
    std::unique_ptr<EmbeddedCloudService> service;

    Embedded() { Open(); }
    void Open() {
        // Lets the old service go before the new one is built. Without this the new store would
        // open the database while the old one still had it open, because the assignment destroys
        // the old object last.
        service.reset();
        service = std::make_unique<EmbeddedCloudService>(queue, std::make_unique<BoardStore>(dir / "board.sqlite3"), dir / "identity.json");
    }
    std::string SignIn() {
        std::string uid;
        service->SignInAnonymouslyAsync([&](const SignInResult& r) {
            EXPECT_TRUE(r.ok) << r.error;
            uid = r.user.UserId;
        });
        // The callback runs inside Drain, so uid is filled before the return, and the lambda may
        // hold it by reference. Read and Write below rely on the same thing. A failed sign-in
        // fails the test.
        queue.Drain();
        return uid;
    }
    DataSnapshot Read(const DatabaseQuery& query) {
        DataSnapshot out;
        query.GetValueAsync([&](const DataSnapshot& s) { out = s; });
        queue.Drain();
        return out;
    }
    TaskResult Write(const std::string& uid, std::string json) {
        TaskResult out;
        // A record lives at board/uid. The service takes the user from that last part of the path,
        // which is why tests can ask for a write in another user's name.
        service->RootReference().Child("typeSpeedLeaderBoardUsers").Child(uid).SetRawJsonValueAsync(std::move(json), [&](const TaskResult& r) { out = r; });
        queue.Drain();
        return out;
    }
};

TEST(EmbeddedCloud, CompletesOnlyWhenTheMainThreadDrainsItsQueue) {
    Embedded e;
    bool done = false;
    e.service->CheckAndFixDependenciesAsync([&](DependencyStatus s) {
        EXPECT_EQ(s, DependencyStatus::Available);
        done = true;
    });
    EXPECT_FALSE(done);
    e.queue.Drain();
    EXPECT_TRUE(done);
}

TEST(EmbeddedCloud, KeepsItsIdentityAcrossStartsInAnOwnerOnlyFile) {
    Embedded e;
    const std::string uid = e.SignIn();
    EXPECT_FALSE(uid.empty());
    struct stat info{};
    ASSERT_EQ(::stat((e.dir / "identity.json").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // Opening again on the same directory stands for the next start of the program: what is in
    // memory is gone and the two files remain.
    e.Open();
    EXPECT_EQ(e.SignIn(), uid);
    // A damaged identity file gives a new identity rather than no sign-in.
    StorageTest::WriteBytes(e.dir / "identity.json", "garbage");
    // Without a new start the service could go on using the identity it already holds, and the
    // damaged file would not be read.
    e.Open();
    const std::string fresh = e.SignIn();
    EXPECT_FALSE(fresh.empty());
    EXPECT_NE(fresh, uid);
}

TEST(EmbeddedCloud, ReadsAndWritesTheBoardThroughTheStoreRules) {
    // Created before the service, so the check at the end covers its whole life.
    Engine::LogCapture log;
    Embedded e;
    const auto board = e.service->RootReference().Child("typeSpeedLeaderBoardUsers");
    const auto query = board.OrderByChild("TypeSpeed").LimitToLast(100);
    EXPECT_EQ(e.Read(query).rawJson, "{}");

    EXPECT_FALSE(e.Write("anyone", R"({"Name":"Anna","TypeSpeed":3.5})").ok) << "nothing before sign-in";
    const std::string uid = e.SignIn();
    // Signed in by now, yet the path names another user, so the write is still refused.
    EXPECT_FALSE(e.Write("someone-else", R"({"Name":"Anna","TypeSpeed":3.5})").ok);
    // The speed is above the limit of 7. The store's own status, 400, must show through in the
    // error text.
    const TaskResult refused = e.Write(uid, R"({"Name":"Anna","TypeSpeed":9})");
    EXPECT_FALSE(refused.ok);
    EXPECT_NE(refused.error.find("400"), std::string::npos);
    EXPECT_TRUE(e.Write(uid, R"({"Name":"Anna","TypeSpeed":3.5})").ok);

    const DataSnapshot read = e.Read(query);
    ASSERT_TRUE(read.ok);
    // nlohmann turns a list of pairs that start with a string into an object, so the nested braces
    // stand for one record keyed by uid.
    EXPECT_EQ(nlohmann::json::parse(read.rawJson), (nlohmann::json{{uid, {{"Name", "Anna"}, {"TypeSpeed", 3.5}}}}));
    // The service maps one board with one ordering onto the store. Another path or another sort
    // key is an error, not an empty result.
    EXPECT_FALSE(e.Read(e.service->RootReference().Child("elsewhere").OrderByChild("TypeSpeed")).ok);
    EXPECT_FALSE(e.Read(board.OrderByChild("Name")).ok);
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.text.find(uid), std::string::npos) << "the identifier is never logged";
    }
}

TEST(EmbeddedCloud, AContinuationOfADestroyedServiceIsDropped) {
    Embedded e;
    bool called = false;
    e.service->CheckAndFixDependenciesAsync([&](DependencyStatus) { called = true; });
    // The continuation is already in the queue when its service goes, and the queue lives on.
    // Drain must still not call it, since a callback may refer to things that were torn down along
    // with the service.
    e.service.reset();
    e.queue.Drain();
    EXPECT_FALSE(called);
}

TEST(DatabaseReference, JoinsChildPathsWithoutEmptySegments) {
    Engine::MainThreadQueue queue;
    FakeCloudService fake(queue);
    // Slashes at the ends of a part are dropped and those inside it stay: "a/b" and "/c/" give
    // "a/b/c". An empty child adds nothing.
    EXPECT_EQ(fake.RootReference().Child("a/b").Child("/c/").Path(), "a/b/c");
    EXPECT_EQ(fake.RootReference().Child("").Path(), "");
}

// --- HTTP ------------------------------------------------------------------------------------------------

TEST(HttpBoardApi, BuildsTheBoardsRequests) {
    // The address ends in a slash and the route begins with one; the result must hold a single
    // slash between them.
    const HttpRequest signIn = BuildSignInRequest("https://board.test:8443/");
    EXPECT_EQ(signIn.method, "POST");
    EXPECT_EQ(signIn.url, "https://board.test:8443/v1/signin");

    const HttpRequest read = BuildReadRequest("http://127.0.0.1:9000", QuerySpec{"typeSpeedLeaderBoardUsers", "TypeSpeed", 100});
    EXPECT_EQ(read.method, "GET");
    EXPECT_EQ(read.url, "http://127.0.0.1:9000/v1/boards/typeSpeedLeaderBoardUsers?orderBy=TypeSpeed&limitToLast=100");

    // The slash that separates board and user stays, while the space becomes %20 and the question
    // mark %3F. Left as it is, the question mark would end the path and turn the rest of the user
    // id into a query.
    const HttpRequest write = BuildWriteRequest("http://127.0.0.1:9000", "typeSpeedLeaderBoardUsers/ab 12?x", "s3cr3t", R"({"Name":"A","TypeSpeed":1})");
    EXPECT_EQ(write.method, "PUT");
    EXPECT_EQ(write.url, "http://127.0.0.1:9000/v1/boards/typeSpeedLeaderBoardUsers/ab%2012%3Fx");
    EXPECT_NE(std::find(write.headers.begin(), write.headers.end(), "Authorization: Bearer s3cr3t"), write.headers.end());
    EXPECT_EQ(write.body, R"({"Name":"A","TypeSpeed":1})");
}

TEST(HttpBoardApi, AcceptsOnlyPlainBoardAddresses) {
    // A base path is allowed, with or without a slash at the end, because routes are appended to
    // it.
    for (const char* good : {"http://127.0.0.1:8080", "https://board.example", "https://board.example/base/"})
        EXPECT_TRUE(IsBoardAddress(good)) << good;
    for (const char* bad : {"", "ftp://x", "file:///etc/passwd", "https://", "http:///x", "https://a b", "https://a?q=1", "javascript:x"})
        EXPECT_FALSE(IsBoardAddress(bad)) << bad;
}

TEST(HttpBoardApi, ReadsTheAnswers) {
    std::string error;
    // A response is status, body and transport error, in this order. The sign-in needs both
    // fields, and both must be plain hex, since they go into paths, headers and a file later.
    const auto identity = ReadSignInResponse({200, R"({"uid": "ab12", "secret": "cd34"})", {}}, &error);
    ASSERT_TRUE(identity.has_value());
    EXPECT_EQ(identity->uid, "ab12");
    EXPECT_FALSE(ReadSignInResponse({200, R"({"uid": "ab12"})", {}}, &error).has_value());
    EXPECT_FALSE(ReadSignInResponse({200, R"({"uid": "<script>", "secret": "cd"})", {}}, &error).has_value());
    // Status 0 means that no answer came at all, so the transport's own error is what the caller
    // gets to see.
    EXPECT_FALSE(ReadSignInResponse({0, {}, "connection refused"}, &error).has_value());
    EXPECT_NE(error.find("connection refused"), std::string::npos);

    const DataSnapshot board = ReadValueResponse({200, R"({"b": {"Name": "B", "TypeSpeed": 2}, "a": {"Name": "A", "TypeSpeed": 3}})", {}});
    ASSERT_TRUE(board.ok);
    // Position 1 is right after the opening brace. Parsing the text and writing it out again with
    // sorted keys would put "a" there and lose the ranking.
    EXPECT_EQ(board.rawJson.find("\"b\""), 1u) << "the raw text keeps the board's order";
    // null is an empty board, so it counts as a success. Any other value that is not an object,
    // such as an array, is refused.
    EXPECT_TRUE(ReadValueResponse({200, "null", {}}).ok);
    EXPECT_FALSE(ReadValueResponse({200, "[1]", {}}).ok);
    EXPECT_FALSE(ReadValueResponse({200, "{broken", {}}).ok);

    EXPECT_TRUE(ReadWriteResponse({200, "{}", {}}).ok);
    const TaskResult refused = ReadWriteResponse({403, R"({"error": "the secret is not this user's"})", {}});
    EXPECT_FALSE(refused.ok);
    EXPECT_NE(refused.error.find("403"), std::string::npos);
    EXPECT_NE(refused.error.find("not this user's"), std::string::npos);
    // The board decides how long its message is, so the text is cut before it can flood a log or a
    // dialog: 10000 characters come out below 300.
    EXPECT_LT(ReadWriteResponse({500, R"({"error": ")" + std::string(10000, 'x') + "\"}", {}}).error.size(), 300u);
}

TEST(HttpCloud, SignsInOnceKeepsTheIdentityAndSendsTheSecretOnlyInTheHeader) {
    StorageTest::TempDir dir;
    Engine::MainThreadQueue queue;
    Engine::LogCapture log;
    // The transport holds this list by reference, so it must outlive both services. It is read
    // after the first service is gone and once the second one is idle.
    std::vector<HttpRequest> sent;
    // Takes the place of the network and answers by route: the sign-in, then any GET as a board
    // read, and the rest, here the PUT, as an accepted write. The address with port 1 is not
    // contacted.
    const auto transport = [&](const HttpRequest& r) -> HttpResponse {
        sent.push_back(r);
        if (r.url.ends_with("/v1/signin")) return {200, R"({"uid": "ab12", "secret": "feedface"})", {}};
        if (r.method == "GET") return {200, R"({"ab12": {"Name": "A", "TypeSpeed": 3}})", {}};
        return {200, "{}", {}};
    };
    {
        HttpCloudService service(queue, "http://127.0.0.1:1", dir / "identity.json", transport);
        // Asked for before any sign-in, so it must fail on its own without sending a request.
        TaskResult early;
        service.RootReference().Child("typeSpeedLeaderBoardUsers/ab12").SetRawJsonValueAsync("{}", [&](const TaskResult& r) { early = r; });
        std::string uid;
        // The next calls are made without waiting for this one. They are carried out in the order
        // of the calls, so the write at the end already finds the identity that this sign-in
        // brings.
        service.SignInAnonymouslyAsync([&](const SignInResult& r) { uid = r.user.UserId; });
        DataSnapshot read;
        service.RootReference().Child("typeSpeedLeaderBoardUsers").OrderByChild("TypeSpeed").LimitToLast(100).GetValueAsync(
            [&](const DataSnapshot& s) { read = s; });
        TaskResult written;
        service.RootReference().Child("typeSpeedLeaderBoardUsers/ab12").SetRawJsonValueAsync(R"({"Name":"A","TypeSpeed":3})",
                                                                                              [&](const TaskResult& r) { written = r; });
        // The work is finished here but its callbacks are still waiting in the queue, which is why
        // uid is empty on the next line.
        service.WaitUntilIdle();
        EXPECT_EQ(uid, "") << "nothing is delivered before the main thread drains";
        queue.Drain();
        EXPECT_FALSE(early.ok) << "no write before sign-in";
        EXPECT_EQ(uid, "ab12");
        EXPECT_TRUE(read.ok);
        EXPECT_TRUE(written.ok);
    }
    // Four operations besides the queueing gave three requests: sign-in, read and write. The early
    // write is the one that is absent.
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[2].method, "PUT");
    for (const HttpRequest& r : sent) {
        EXPECT_EQ(r.url.find("feedface"), std::string::npos);
        EXPECT_EQ(r.body.find("feedface"), std::string::npos);
    }
    for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find("feedface"), std::string::npos);

    // The next start reuses the kept identity without asking the board.
    sent.clear();
    // A second service on the same identity file plays the next start; the list was cleared, so a
    // single request to the board would show up in it.
    HttpCloudService again(queue, "http://127.0.0.1:1", dir / "identity.json", transport);
    std::string uid;
    again.SignInAnonymouslyAsync([&](const SignInResult& r) { uid = r.user.UserId; });
    again.WaitUntilIdle();
    queue.Drain();
    EXPECT_EQ(uid, "ab12");
    EXPECT_TRUE(sent.empty());
}

TEST(HttpCloud, AnUnreachableBoardIsAnErrorNotAHang) {
    StorageTest::TempDir dir;
    Engine::MainThreadQueue queue;
    // Port 1 on the loopback address: nothing listens, the connection is refused at once.
    HttpCloudService service(queue, "http://127.0.0.1:1", dir / "identity.json");
    SignInResult result;
    // Starts as true, so the false below proves that the callback ran and did not merely leave a
    // default in place.
    result.ok = true;
    service.SignInAnonymouslyAsync([&](const SignInResult& r) { result = r; });
    // Has to return after a failure as well. If a refused connection kept the service busy, the
    // test would hang here.
    service.WaitUntilIdle();
    queue.Drain();
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("cannot reach"), std::string::npos) << result.error;
}


// A one-connection-at-a-time HTTP server on the loopback address, answering each request with `answer`.
class LoopbackServer {
public:
    using Answer = std::function<std::string(const std::string& request)>;  // full response text
    // Opens the listening socket before the thread starts, so a client can connect as soon as the
    // constructor returns: the system holds the connection until Serve accepts it.
    explicit LoopbackServer(Answer answer) : answer_(std::move(answer)) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 asks the system for a free port, so tests running side by side do not collide.
        // The port it chose is read back below with getsockname.
        addr.sin_port = 0;
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd_, 4) != 0)
            throw std::runtime_error("cannot listen on the loopback address");
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        // Comes last, since Serve uses the socket from its first line on.
        thread_ = std::thread([this] { Serve(); });
    }
    // Serve sees the flag after at most 50 ms when idle. The join comes before the close, so the
    // thread cannot poll or accept on a descriptor that is already closed.
    ~LoopbackServer() {
        stop_ = true;
        thread_.join();
        ::close(fd_);
    }
    [[nodiscard]] std::string Address() const { return "http://127.0.0.1:" + std::to_string(port_); }
    // Returns a copy made under the lock, because Serve may be adding a request from its own
    // thread.
    [[nodiscard]] std::vector<std::string> Requests() {
        std::lock_guard lock(mutex_);
        return requests_;
    }

private:
    // Runs on the server's thread: takes one connection, reads one whole request, records it,
    // answers it and closes. A request may arrive in several pieces, so its end is worked out from
    // the headers.
    void Serve() {
        while (!stop_) {
            pollfd p{fd_, POLLIN, 0};
            // The short timeout is what brings the loop back to stop_; a plain accept would block
            // for good when no client comes.
            if (::poll(&p, 1, 50) <= 0) continue;
            const int client = ::accept(fd_, nullptr, nullptr);
            if (client < 0) continue;
            std::string request;
            char buffer[4096];
            // npos stands for a total size not known yet. It is set once, when the blank line that
            // ends the headers has arrived.
            std::size_t need = std::string::npos;
            for (;;) {
                pollfd c{client, POLLIN, 0};
                // Five seconds of silence end the reading, so a stuck client cannot hang the test.
                // What has arrived by then is still recorded and answered.
                if (::poll(&c, 1, 5000) <= 0) break;
                const ssize_t n = ::read(client, buffer, sizeof buffer);
                if (n <= 0) break;
                request.append(buffer, static_cast<std::size_t>(n));
                const std::size_t end = request.find("\r\n\r\n");
                if (end == std::string::npos) continue;
                if (need == std::string::npos) {
                    std::size_t length = 0;
                    const std::size_t at = request.find("Content-Length: ");
                    // The name must stand before the blank line, so the same words in a body do
                    // not count. 16 is the length of "Content-Length: ". Without the header the
                    // length stays 0, and a GET is complete at its blank line.
                    if (at != std::string::npos && at < end) length = std::stoul(request.substr(at + 16));
                    // The 4 is the blank line's "\r\n\r\n". With the headers ending at 100 and a
                    // body of 36 bytes, the request is complete at 140.
                    need = end + 4 + length;
                }
                if (request.size() >= need) break;
            }
            {
                std::lock_guard lock(mutex_);
                // Recorded before the answer is sent, so a client that has its response can be
                // sure to find the request in the list.
                requests_.push_back(request);
            }
            // Called on the server's thread and outside the lock, so a slow answer does not hold
            // up Requests.
            const std::string response = answer_(request);
            (void)!::write(client, response.data(), response.size());
            ::close(client);
        }
    }

    Answer answer_;
    int fd_ = -1;
    int port_ = 0;
    // Atomic because the destructor writes it on the test's thread while Serve reads it on its
    // own.
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::vector<std::string> requests_;
    std::thread thread_;
};

// The length is taken from the body in bytes, so the client knows where the answer ends.
// "Connection: close" matches Serve, which handles one request per connection.
std::string Respond(int status, const std::string& body) {
    return "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

TEST(HttpCloud, TalksToABoardOnTheLoopbackAddress) {
    StorageTest::TempDir dir;
    Engine::MainThreadQueue queue;
    LoopbackServer server([](const std::string& request) {
        // The space at the end of each pattern closes the request target, so a longer path or an
        // extra parameter would not match and would fall through to the 404.
        if (request.starts_with("POST /v1/signin ")) return Respond(200, R"({"uid": "ab12", "secret": "feedface"})");
        if (request.starts_with("GET /v1/boards/typeSpeedLeaderBoardUsers?orderBy=TypeSpeed&limitToLast=100 "))
            return Respond(200, R"({"ab12": {"Name": "A", "TypeSpeed": 3}})");
        if (request.starts_with("PUT /v1/boards/typeSpeedLeaderBoardUsers/ab12 ")) {
            // Matching up to the line end checks the whole secret. The write is turned down either
            // way, but the 400 expected below can be reached only if the header came through; a
            // missing one would give 401.
            if (request.find("Authorization: Bearer feedface\r\n") == std::string::npos) return Respond(401, R"({"error": "sign in first"})");
            return Respond(400, R"({"error": "TypeSpeed has more than three decimals"})");
        }
        return Respond(404, R"({"error": "no such route"})");
    });
    HttpCloudService service(queue, server.Address(), dir / "identity.json");
    SignInResult signIn;
    DataSnapshot read;
    TaskResult write;
    service.SignInAnonymouslyAsync([&](const SignInResult& r) { signIn = r; });
    service.RootReference().Child("typeSpeedLeaderBoardUsers").OrderByChild("TypeSpeed").LimitToLast(100).GetValueAsync(
        [&](const DataSnapshot& s) { read = s; });
    service.RootReference().Child("typeSpeedLeaderBoardUsers/ab12").SetRawJsonValueAsync(R"({"Name":"A","TypeSpeed":3.1415})",
                                                                                          [&](const TaskResult& r) { write = r; });
    // Waits for all three exchanges, so the request list below is complete and has the order of
    // the calls.
    service.WaitUntilIdle();
    queue.Drain();
    EXPECT_TRUE(signIn.ok) << signIn.error;
    EXPECT_EQ(signIn.user.UserId, "ab12");
    EXPECT_TRUE(read.ok) << read.error;
    EXPECT_EQ(nlohmann::json::parse(read.rawJson)["ab12"]["TypeSpeed"], 3);
    EXPECT_FALSE(write.ok);
    // The status and the board's own message arrive joined in one text.
    EXPECT_NE(write.error.find("400: TypeSpeed has more than three decimals"), std::string::npos) << write.error;
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 3u);
    // The body must follow the blank line exactly as it was given. 3.1415 is not rounded on the
    // way; judging it is left to the board.
    EXPECT_NE(requests[2].find("\r\n\r\n{\"Name\":\"A\",\"TypeSpeed\":3.1415}"), std::string::npos) << requests[2];
}

// --- Fake ------------------------------------------------------------------------------------------------

TEST(FakeCloud, RecordsCallsAndHoldsCompletionsOnRequest) {
    Engine::MainThreadQueue queue;
    FakeCloudService fake(queue);
    // Keeps completions back inside the fake, so a test can look at the state while an answer is
    // still outstanding.
    fake.holdCompletions = true;
    int checks = 0;
    fake.CheckAndFixDependenciesAsync([&](DependencyStatus) { ++checks; });
    queue.Drain();
    EXPECT_EQ(checks, 0);
    // Release moves the held completion into the queue and does not call it, so the count stays 0
    // until the next Drain. Callbacks thus run on the draining thread here too.
    fake.Release();
    EXPECT_EQ(checks, 0);
    queue.Drain();
    EXPECT_EQ(checks, 1);
    // The callback may be null when the result does not matter. The call is recorded at once,
    // without a drain, and its text spells out the whole query.
    fake.RootReference().Child("typeSpeedLeaderBoardUsers").OrderByChild("TypeSpeed").LimitToLast(100).GetValueAsync(nullptr);
    EXPECT_EQ(fake.Calls().back(), "GetValue typeSpeedLeaderBoardUsers orderBy=TypeSpeed limitToLast=100");
}

}  // namespace
