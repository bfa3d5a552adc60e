#pragma once
// The board's own listening socket and accept loop in front of httplib, which serves each admitted connection.
// httplib's own loop would share the port with a second copy of the service (SO_REUSEPORT), listen with a
// backlog of 5 and queue every connection it accepts without bound, so that one address holding hundreds of
// slow connections takes every worker. Here:
//  - the port is never shared: a port in use is an error;
//  - the backlog is the caller's (a burst of players connecting at once is not reset);
//  - one address may hold at most `perAddress` connections (queued or served) at once, and at most `queued`
//    connections wait for a worker; a connection over either is answered 503 at once and closed;
//  - `workers` threads serve the admitted connections, each one connection at a time.
//
// Thread safety: Stop may be called from any thread; the rest from the owner's.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace Board {

struct GateOptions {
    int workers = 256;
    int backlog = 4096;
    int perAddress = 32;
    int queued = 1024;
    std::string exempt;  // an address the per-address cap does not apply to (the trusted proxy)
};

class ConnectionGate {
public:
    // `serve` serves one accepted connection and closes it; called on a worker thread.
    ConnectionGate(GateOptions options, std::function<void(int socket)> serve);
    ~ConnectionGate();
    ConnectionGate(const ConnectionGate&) = delete;
    ConnectionGate& operator=(const ConnectionGate&) = delete;

    // Binds and listens on host:port (0: any free port). The port, or -1 with the reason in `error`.
    int Bind(const std::string& host, int port, std::string& error);
    // The listening socket (-1 before Bind).
    [[nodiscard]] int socket() const { return listen_; }
    // Accepts until Stop; false when nothing is bound.
    bool Run();
    void Stop();
    [[nodiscard]] bool IsRunning() const { return running_; }

    // The client's address as text, an IPv4 address mapped into IPv6 written as IPv4.
    static std::string PeerAddress(int socket);

private:
    struct Pending {
        int socket;
        std::string address;
    };
    void Work();
    void Admit(int socket);
    void Finish(const std::string& address);

    GateOptions options_;
    std::function<void(int)> serve_;
    int listen_ = -1;
    std::atomic<bool> running_{false};
    std::atomic<bool> stopping_{false};

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Pending> queue_;
    std::unordered_map<std::string, int> open_;  // connections per address, queued or being served
    std::vector<std::thread> workers_;
};

}  // namespace Board
