#pragma once
// The board service's HTTP API, over a BoardBackend:
//   POST /v1/signin                                            -> {"uid", "secret"}
//   GET  /v1/boards/typeSpeedLeaderBoardUsers?orderBy=TypeSpeed&limitToLast=N
//                                                              -> {"<uid>": {"Name", "TypeSpeed"}, ...}, slowest
//                                                                 first, at most 100
//   PUT  /v1/boards/typeSpeedLeaderBoardUsers/<uid>            (Authorization: Bearer <secret>, body: the record)
//                                                              -> {}
// Every refusal is a 4xx (5xx when the storage fails) with {"error": "<a short English text>"}: 400 a malformed
// request or record, 401 no or unknown user, 403 another user's secret, 404 an unknown path, 405 a method the
// path does not take, 413 a body over the rules' limit, 429 too many writes. The secret is never logged.
//
// Writes (sign-ins and record writes) are rate-limited per client address and record writes also per uid; new
// identities are limited per address and per network (/24 for IPv4, /64 for IPv6) and day. The counts are kept
// where the store keeps them for every process sharing it (Redis), otherwise in this process (SQLite, which one
// process serves). The client address is the connecting one, or the last one in X-Forwarded-For when the
// connection comes from the trusted proxy.
//
// Every request body is read through a bound (the rules' limit), chunked or not, before it is kept. A request
// must arrive whole within `requestSeconds` of its connection being taken up or of the previous answer on it,
// or it is answered 408 and the connection closed (see ConnectionGate).

#include <memory>
#include <string>

#include "Board/BoardBackend.h"
#include "Board/RateLimiter.h"

namespace Board {

struct ServerOptions {
    RateLimit perAddress{20, 3};              // sign-ins and writes from one address: 20 at once, then one per 3 s
    RateLimit perUid{5, 720};                 // writes of one user: 5 at once, then 5 an hour
    RateLimit newPerAddress{10, 86400 / 10};  // new identities from one address: 10 a day
    RateLimit newPerNetwork{50, 86400 / 50};  // new identities from one /24 or /64 network: 50 a day
    ClockSource clock = Clock::now;           // for the counts kept in this process
    int threads = 256;                        // worker threads; each serves one connection at a time
    int backlog = 4096;                       // connections the kernel holds until they are accepted
    int connectionsPerAddress = 32;           // open at once from one address (not the trusted proxy)
    int queuedConnections = 1024;             // accepted, waiting for a worker
    double requestSeconds = 10;               // a request's headers and body arrive within this, or 408
    std::string trustedProxy;                 // the proxy's address, whose X-Forwarded-For is believed
    std::string certFile, keyFile;            // both set: TLS (PEM files)
};

// The network a client address counts against for new identities: "a.b.c/24" for IPv4 (also when mapped into
// IPv6), the first 64 bits for IPv6; the text itself when it is not an address.
[[nodiscard]] std::string NetworkOf(const std::string& address);

class BoardServer {
public:
    // `backend` must outlive the server.
    explicit BoardServer(BoardBackend& backend, ServerOptions options = {});
    ~BoardServer();
    BoardServer(const BoardServer&) = delete;
    BoardServer& operator=(const BoardServer&) = delete;

    // Binds to host:port (port 0: any free port). Returns the port, or -1 when it cannot bind (the reason in
    // BindError: a port another process holds is never shared). A TLS server whose certificate or key cannot
    // be used does not bind either.
    int Bind(const std::string& host, int port);
    [[nodiscard]] const std::string& BindError() const;
    // Serves until Stop; call after Bind. Returns false when serving failed.
    bool Listen();
    // Stops a running Listen (see IsRunning); safe to call from any thread, more than once.
    void Stop();
    // True while Listen is accepting. A client may connect as soon as Bind returned (the socket listens
    // already); a Stop before this is true does not stop a Listen that starts afterwards.
    [[nodiscard]] bool IsRunning() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Board
