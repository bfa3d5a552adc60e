#include "Board/BoardServer.h"

#include <httplib.h>

#include <algorithm>
#include <charconv>
#include <cstdio>

#include <nlohmann/json.hpp>

namespace Board {

namespace {

constexpr const char* kBoardPath = "/v1/boards/typeSpeedLeaderBoardUsers";
constexpr int kMaxReadCount = 100;

void Json(httplib::Response& res, int status, const std::string& body) {
    res.status = status;
    res.set_content(body, "application/json");
}

void Error(httplib::Response& res, int status, const std::string& message) {
    Json(res, status, nlohmann::json{{"error", message}}.dump());
}

// The positive decimal in `text`, or -1.
int ParseCount(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return (ec == std::errc() && ptr == end && value > 0) ? value : -1;
}

}  // namespace

struct BoardServer::Impl {
    Impl(BoardBackend& b, ServerOptions o)
        : backend(b), options(std::move(o)), byAddress(options.perAddress, options.clock), byUid(options.perUid, options.clock) {}

    void Routes();
    void SignIn(const httplib::Request& req, httplib::Response& res);
    void Read(const httplib::Request& req, httplib::Response& res);
    void Write(const httplib::Request& req, httplib::Response& res);
    bool Limited(RateLimiter& limiter, const std::string& key, httplib::Response& res);

    BoardBackend& backend;
    ServerOptions options;
    RateLimiter byAddress;
    RateLimiter byUid;
    httplib::Server server;
};

bool BoardServer::Impl::Limited(RateLimiter& limiter, const std::string& key, httplib::Response& res) {
    if (limiter.Allow(key)) return false;
    res.set_header("Retry-After", std::to_string(std::max(1, limiter.SecondsUntilAllowed(key))));
    Error(res, 429, "too many writes; try again later");
    return true;
}

void BoardServer::Impl::SignIn(const httplib::Request& req, httplib::Response& res) {
    if (Limited(byAddress, req.remote_addr, res)) return;
    try {
        const BoardCredentials credentials = backend.SignIn();
        Json(res, 200, nlohmann::json{{"uid", credentials.uid}, {"secret", credentials.secret}}.dump());
    } catch (const BackendError& e) {
        std::fprintf(stderr, "typebattle-board: sign-in failed: %s\n", e.what());
        Error(res, 503, "the board is not available");
    }
}

void BoardServer::Impl::Read(const httplib::Request& req, httplib::Response& res) {
    // The board has one order; asking for another is a client fault, not something to ignore.
    if (req.get_param_value("orderBy") != "TypeSpeed") return Error(res, 400, "orderBy must be TypeSpeed");
    int count = kMaxReadCount;
    if (req.has_param("limitToLast")) {
        count = ParseCount(req.get_param_value("limitToLast"));
        if (count < 0) return Error(res, 400, "limitToLast must be a whole number above 0");
    }
    try {
        Json(res, 200, backend.ReadLastJson(std::min(count, kMaxReadCount)));
    } catch (const BackendError& e) {
        std::fprintf(stderr, "typebattle-board: read failed: %s\n", e.what());
        Error(res, 503, "the board is not available");
    }
}

void BoardServer::Impl::Write(const httplib::Request& req, httplib::Response& res) {
    const std::string uid = req.matches[1];
    if (Limited(byAddress, req.remote_addr, res)) return;
    const std::string authorization = req.get_header_value("Authorization");
    constexpr std::string_view kBearer = "Bearer ";
    if (authorization.size() <= kBearer.size() || authorization.compare(0, kBearer.size(), kBearer) != 0)
        return Error(res, 401, "an Authorization: Bearer <secret> header is needed");
    const std::string_view secret = std::string_view(authorization).substr(kBearer.size());
    if (req.body.size() > backend.rules().maxBodyBytes)
        return Error(res, 413, "the record is longer than " + std::to_string(backend.rules().maxBodyBytes) + " bytes");
    try {
        // The uid's own budget is spent only once the caller proved to be that user, so nobody can use up
        // another player's writes.
        if (backend.Authenticate(uid, secret) && Limited(byUid, uid, res)) return;
        const BoardWriteResult result = backend.Write(uid, secret, req.body);
        if (result.status >= 500) std::fprintf(stderr, "typebattle-board: a write failed: %s\n", result.error.c_str());
        if (result.ok()) return Json(res, 200, "{}");
        Error(res, result.status, result.error);
    } catch (const BackendError& e) {
        std::fprintf(stderr, "typebattle-board: write failed: %s\n", e.what());
        Error(res, 503, "the board is not available");
    }
}

void BoardServer::Impl::Routes() {
    server.Post("/v1/signin", [this](const httplib::Request& req, httplib::Response& res) { SignIn(req, res); });
    server.Get(kBoardPath, [this](const httplib::Request& req, httplib::Response& res) { Read(req, res); });
    const std::string recordPath = std::string(kBoardPath) + "/([^/]+)";
    server.Put(recordPath, [this](const httplib::Request& req, httplib::Response& res) { Write(req, res); });

    // A known path with a method it does not take: 405 naming the one it does.
    const auto notAllowed = [](const char* allow) {
        return [allow](const httplib::Request&, httplib::Response& res) {
            res.set_header("Allow", allow);
            Error(res, 405, std::string("this path takes ") + allow + " only");
        };
    };
    server.Get("/v1/signin", notAllowed("POST"));
    server.Put("/v1/signin", notAllowed("POST"));
    server.Patch("/v1/signin", notAllowed("POST"));
    server.Delete("/v1/signin", notAllowed("POST"));
    server.Options("/v1/signin", notAllowed("POST"));
    server.Post(kBoardPath, notAllowed("GET"));
    server.Put(kBoardPath, notAllowed("GET"));
    server.Patch(kBoardPath, notAllowed("GET"));
    server.Delete(kBoardPath, notAllowed("GET"));
    server.Options(kBoardPath, notAllowed("GET"));
    server.Get(recordPath, notAllowed("PUT"));
    server.Post(recordPath, notAllowed("PUT"));
    server.Patch(recordPath, notAllowed("PUT"));
    server.Delete(recordPath, notAllowed("PUT"));
    server.Options(recordPath, notAllowed("PUT"));

    // Whatever httplib refuses itself (no route, a body over its limit, a malformed request) still gets the
    // JSON error every client can read.
    server.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        if (!res.body.empty()) return;
        const char* text = res.status == 404 ? "no such path"
                           : res.status == 413 ? "the request body is too large"
                           : res.status == 405 ? "this method is not allowed here"
                                               : "the request was refused";
        Error(res, res.status, text);
    });
}

BoardServer::BoardServer(BoardBackend& backend, ServerOptions options)
    : impl_(std::make_unique<Impl>(backend, std::move(options))) {
    const int threads = std::max(1, impl_->options.threads);
    impl_->server.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
    // Bodies a little over the rules' limit still reach the handler and get its clear answer; far larger
    // ones are cut off while being read.
    impl_->server.set_payload_max_length(backend.rules().maxBodyBytes * 4);
    // A worker serves one connection at a time, so an idle keep-alive connection holds a worker: keep it short.
    impl_->server.set_keep_alive_max_count(1000);
    impl_->server.set_keep_alive_timeout(1);
    // The headers and the body go out in separate writes; without this the body of a kept-alive answer can
    // wait for the client's delayed acknowledgement (tens of milliseconds).
    impl_->server.set_tcp_nodelay(true);
    impl_->server.set_read_timeout(5, 0);
    impl_->server.set_write_timeout(5, 0);
    impl_->Routes();
}

BoardServer::~BoardServer() { Stop(); }

int BoardServer::Bind(const std::string& host, int port) {
    if (port == 0) return impl_->server.bind_to_any_port(host);
    return impl_->server.bind_to_port(host, port) ? port : -1;
}

bool BoardServer::Listen() { return impl_->server.listen_after_bind(); }

void BoardServer::Stop() { impl_->server.stop(); }

bool BoardServer::IsRunning() const { return impl_->server.is_running(); }

}  // namespace Board
