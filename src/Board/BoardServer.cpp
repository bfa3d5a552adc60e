#include "Board/BoardServer.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>

#include <nlohmann/json.hpp>

#include "Board/ConnectionGate.h"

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

// The address in `text` when it is an IPv4 or IPv6 address; empty otherwise.
std::string CanonicalAddress(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    const std::string address(text);
    in_addr v4{};
    in6_addr v6{};
    if (inet_pton(AF_INET, address.c_str(), &v4) == 1 || inet_pton(AF_INET6, address.c_str(), &v6) == 1) return address;
    return {};
}

// httplib serves a connection only from its own accept loop, which the gate replaces; the member that serves
// one accepted connection is private. An explicit instantiation may name it: this hands it out.
using ServeSocket = bool (httplib::Server::*)(socket_t);
ServeSocket ServeSocketMember();
template <ServeSocket Member>
struct ServeSocketAccess {
    friend ServeSocket ServeSocketMember() { return Member; }
};
template struct ServeSocketAccess<&httplib::Server::process_and_close_socket>;

// httplib's server (plain or TLS) told which socket listens: its keep-alive loop ends once that is closed.
template <class Base>
class Served final : public Base {
public:
    using Base::Base;
    void SetListening(socket_t socket) { this->svr_sock_ = socket; }
};

}  // namespace

std::string NetworkOf(const std::string& address) {
    in_addr v4{};
    in6_addr v6{};
    unsigned char bytes[4];
    if (inet_pton(AF_INET, address.c_str(), &v4) == 1) {
        std::memcpy(bytes, &v4, 4);
    } else if (inet_pton(AF_INET6, address.c_str(), &v6) == 1) {
        if (!IN6_IS_ADDR_V4MAPPED(&v6)) {
            char text[40];
            std::snprintf(text, sizeof text, "%02x%02x:%02x%02x:%02x%02x:%02x%02x::/64", v6.s6_addr[0], v6.s6_addr[1], v6.s6_addr[2],
                          v6.s6_addr[3], v6.s6_addr[4], v6.s6_addr[5], v6.s6_addr[6], v6.s6_addr[7]);
            return text;
        }
        std::memcpy(bytes, v6.s6_addr + 12, 4);
    } else {
        return address;
    }
    return std::to_string(bytes[0]) + "." + std::to_string(bytes[1]) + "." + std::to_string(bytes[2]) + ".0/24";
}

struct BoardServer::Impl {
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

    Impl(BoardBackend& b, ServerOptions o)
        : backend(b),
          options(std::move(o)),
          byAddress(options.perAddress, options.clock),
          byUid(options.perUid, options.clock),
          newByAddress(options.newPerAddress, options.clock),
          newByNetwork(options.newPerNetwork, options.clock) {}

    void Routes();
    void Route(const std::string& method, const std::string& pattern, Handler handler);
    void SignIn(const httplib::Request& req, httplib::Response& res);
    void Read(const httplib::Request& req, httplib::Response& res);
    void Write(const httplib::Request& req, httplib::Response& res);
    // One of the limits: the bucket's name, its limit and its counts in this process (used when the store keeps
    // none that every process shares).
    struct Budget {
        const char* kind;
        const RateLimit& limit;
        RateLimiter& local;
    };
    // Spends one action of `key` from `budget`; true (and the refusal answered) when there was none left.
    bool Limited(const Budget& budget, const std::string& key, const char* why, httplib::Response& res);
    [[nodiscard]] std::string ClientAddress(const httplib::Request& req) const;

    BoardBackend& backend;
    ServerOptions options;
    RateLimiter byAddress;
    RateLimiter byUid;
    RateLimiter newByAddress;
    RateLimiter newByNetwork;
    std::unique_ptr<httplib::Server> server;
    std::function<void(socket_t)> setListening;
    std::unique_ptr<ConnectionGate> gate;
    std::string bindError;
};

std::string BoardServer::Impl::ClientAddress(const httplib::Request& req) const {
    if (options.trustedProxy.empty() || req.remote_addr != options.trustedProxy || !req.has_header("X-Forwarded-For"))
        return req.remote_addr;
    // The proxy appends the address it saw to whatever the client sent: only the last entry is the proxy's word.
    // Several X-Forwarded-For lines are one list in order.
    std::string list;
    for (std::size_t i = 0, n = req.get_header_value_count("X-Forwarded-For"); i < n; ++i) {
        if (!list.empty()) list += ',';
        list += req.get_header_value("X-Forwarded-For", i);
    }
    const std::size_t comma = list.rfind(',');
    const std::string address = CanonicalAddress(comma == std::string::npos ? list : std::string_view(list).substr(comma + 1));
    return address.empty() ? req.remote_addr : address;
}

bool BoardServer::Impl::Limited(const Budget& budget, const std::string& key, const char* why, httplib::Response& res) {
    int wait = 0;
    try {
        const std::optional<int> shared = backend.TakeSharedLimit(budget.kind, key, budget.limit);
        if (shared) wait = *shared;
        else if (!budget.local.Allow(key)) wait = budget.local.SecondsUntilAllowed(key);
    } catch (const BackendError& e) {
        std::fprintf(stderr, "typebattle-board: a limit could not be counted: %s\n", e.what());
        Error(res, 503, "the board is not available");
        return true;
    }
    if (wait == 0) return false;
    res.set_header("Retry-After", std::to_string(std::max(1, wait)));
    Error(res, 429, why);
    return true;
}

void BoardServer::Impl::SignIn(const httplib::Request& req, httplib::Response& res) {
    const std::string address = ClientAddress(req);
    if (Limited({"address", options.perAddress, byAddress}, address, "too many writes; try again later", res)) return;
    if (Limited({"new-address", options.newPerAddress, newByAddress}, address,
                "too many new players from this address today; try again tomorrow", res))
        return;
    if (Limited({"new-network", options.newPerNetwork, newByNetwork}, NetworkOf(address),
                "too many new players from this network today; try again tomorrow", res))
        return;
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
    if (Limited({"address", options.perAddress, byAddress}, ClientAddress(req), "too many writes; try again later", res)) return;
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
        if (backend.Authenticate(uid, secret) && Limited({"uid", options.perUid, byUid}, uid, "too many writes; try again later", res))
            return;
        const BoardWriteResult result = backend.Write(uid, secret, req.body);
        if (result.status >= 500) std::fprintf(stderr, "typebattle-board: a write failed: %s\n", result.error.c_str());
        if (result.ok()) return Json(res, 200, "{}");
        Error(res, result.status, result.error);
    } catch (const BackendError& e) {
        std::fprintf(stderr, "typebattle-board: write failed: %s\n", e.what());
        Error(res, 503, "the board is not available");
    }
}

// Methods that carry a body have it read here, through the bound, before the handler sees the request:
// httplib would otherwise keep a chunked body whole, however long.
void BoardServer::Impl::Route(const std::string& method, const std::string& pattern, Handler handler) {
    // A request without a body has arrived whole once its handler runs.
    if (method == "GET" || method == "OPTIONS") {
        auto read = [handler = std::move(handler)](const httplib::Request& req, httplib::Response& res) {
            ConnectionGate::RequestRead();
            handler(req, res);
        };
        if (method == "GET") server->Get(pattern, std::move(read));
        else server->Options(pattern, std::move(read));
        return;
    }
    const std::size_t limit = backend.rules().maxBodyBytes;
    auto bounded = [limit, handler = std::move(handler)](const httplib::Request& req, httplib::Response& res,
                                                        const httplib::ContentReader& reader) {
        std::string body;
        // A declared length over the bound is refused before a byte of it is read.
        bool tooLarge = req.get_header_value<std::uint64_t>("Content-Length") > limit;
        const bool read = !tooLarge && reader([&](const char* data, std::size_t length) {
            if (body.size() + length > limit) {
                tooLarge = true;
                return false;
            }
            body.append(data, length);
            return true;
        });
        ConnectionGate::RequestRead();
        if (!read) {
            // What is left of the body is never read: the connection ends with this answer.
            res.set_header("Connection", "close");
            if (tooLarge) return Error(res, 413, "the request body is longer than " + std::to_string(limit) + " bytes");
            return Error(res, 400, "the request body could not be read");
        }
        httplib::Request whole = req;
        whole.body = std::move(body);
        handler(whole, res);
    };
    if (method == "POST") server->Post(pattern, std::move(bounded));
    else if (method == "PUT") server->Put(pattern, std::move(bounded));
    else if (method == "PATCH") server->Patch(pattern, std::move(bounded));
    else server->Delete(pattern, std::move(bounded));
}

void BoardServer::Impl::Routes() {
    const std::string recordPath = std::string(kBoardPath) + "/([^/]+)";
    const struct {
        std::string pattern;
        const char* method;
        Handler handler;
    } routes[] = {
        {"/v1/signin", "POST", [this](const httplib::Request& req, httplib::Response& res) { SignIn(req, res); }},
        {kBoardPath, "GET", [this](const httplib::Request& req, httplib::Response& res) { Read(req, res); }},
        {recordPath, "PUT", [this](const httplib::Request& req, httplib::Response& res) { Write(req, res); }},
    };
    // A known path with a method it does not take: 405 naming the one it does.
    for (const auto& route : routes) {
        for (const char* method : {"GET", "POST", "PUT", "PATCH", "DELETE", "OPTIONS"}) {
            if (std::string_view(method) == route.method) {
                Route(method, route.pattern, route.handler);
                continue;
            }
            const std::string allow = route.method;
            Route(method, route.pattern, [allow](const httplib::Request&, httplib::Response& res) {
                res.set_header("Allow", allow);
                Error(res, 405, "this path takes " + allow + " only");
            });
        }
    }
    // Any other path: its body is still read through the bound before the 404.
    for (const char* method : {"POST", "PUT", "PATCH", "DELETE"})
        Route(method, ".*", [](const httplib::Request&, httplib::Response& res) { Error(res, 404, "no such path"); });

    // Whatever httplib refuses itself (no route, a malformed request) still gets the JSON error every client can
    // read.
    server->set_error_handler([](const httplib::Request&, httplib::Response& res) {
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
    Impl& impl = *impl_;
    if (!impl.options.certFile.empty() || !impl.options.keyFile.empty()) {
        auto tls = std::make_unique<Served<httplib::SSLServer>>(impl.options.certFile.c_str(), impl.options.keyFile.c_str());
        impl.setListening = [server = tls.get()](socket_t socket) { server->SetListening(socket); };
        impl.server = std::move(tls);
    } else {
        auto plain = std::make_unique<Served<httplib::Server>>();
        impl.setListening = [server = plain.get()](socket_t socket) { server->SetListening(socket); };
        impl.server = std::move(plain);
    }
    httplib::Server& server = *impl.server;
    GateOptions gate;
    gate.workers = impl.options.threads;
    gate.backlog = impl.options.backlog;
    gate.perAddress = impl.options.connectionsPerAddress;
    gate.queued = impl.options.queuedConnections;
    gate.exempt = impl.options.trustedProxy;
    gate.requestSeconds = impl.options.requestSeconds;
    gate.clock = impl.options.clock;
    impl.gate = std::make_unique<ConnectionGate>(gate, [&server](int socket) { (server.*ServeSocketMember())(socket); });
    // No body reaches httplib's own reading (see Route); this only guards what might.
    server.set_payload_max_length(backend.rules().maxBodyBytes * 4);
    // A worker serves one connection at a time, so an idle keep-alive connection holds a worker: keep it short.
    server.set_keep_alive_max_count(1000);
    server.set_keep_alive_timeout(1);
    server.set_read_timeout(5, 0);
    server.set_write_timeout(5, 0);
    // Every answer, a refusal too, starts the next request's time on the connection (see ConnectionGate).
    server.set_post_routing_handler([](const httplib::Request&, httplib::Response&) { ConnectionGate::AnswerSent(); });
    impl.Routes();
}

BoardServer::~BoardServer() { Stop(); }

int BoardServer::Bind(const std::string& host, int port) {
    Impl& impl = *impl_;
    if (!impl.server->is_valid()) {
        impl.bindError = "the certificate " + impl.options.certFile + " or the key " + impl.options.keyFile + " cannot be used";
        return -1;
    }
    const int bound = impl.gate->Bind(host, port, impl.bindError);
    if (bound > 0) impl.setListening(impl.gate->socket());
    return bound;
}

const std::string& BoardServer::BindError() const { return impl_->bindError; }

bool BoardServer::Listen() { return impl_->gate->Run(); }

void BoardServer::Stop() {
    if (!impl_->gate->IsRunning()) return;
    impl_->setListening(INVALID_SOCKET);  // connections kept alive end after their current request
    impl_->gate->Stop();
}

bool BoardServer::IsRunning() const { return impl_->gate->IsRunning(); }

}  // namespace Board
