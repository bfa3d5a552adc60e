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
// Writes (sign-ins and record writes) are rate-limited per client address and record writes also per uid, in
// this process: behind a load balancer each process keeps its own counts.

#include <memory>
#include <string>

#include "Board/BoardBackend.h"
#include "Board/RateLimiter.h"

namespace Board {

struct ServerOptions {
    RateLimit perAddress{20, 3};  // sign-ins and writes from one address: 20 at once, then one per 3 s
    RateLimit perUid{5, 12};      // writes of one user: 5 at once, then one per 12 s
    ClockSource clock = Clock::now;
    int threads = 256;             // worker threads; each serves one connection at a time
};

class BoardServer {
public:
    // `backend` must outlive the server.
    explicit BoardServer(BoardBackend& backend, ServerOptions options = {});
    ~BoardServer();
    BoardServer(const BoardServer&) = delete;
    BoardServer& operator=(const BoardServer&) = delete;

    // Binds to host:port (port 0: any free port). Returns the port, or -1 when it cannot bind.
    int Bind(const std::string& host, int port);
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
