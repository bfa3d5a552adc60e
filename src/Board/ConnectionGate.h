#pragma once
// The board's own listening socket and accept loop in front of httplib, which serves each admitted connection.
// httplib's own loop would share the port with a second copy of the service (SO_REUSEPORT), listen with a
// backlog of 5 and queue every connection it accepts without bound, so that one address holding hundreds of
// slow connections takes every worker. Here:
//  - the port is never shared: a port in use is an error;
//  - the backlog is the caller's (a burst of players connecting at once is not reset);
//  - one address may hold at most `perAddress` connections (queued or served) at once, and at most `queued`
//    connections wait for a worker; a connection over either is answered 503 at once and closed;
//  - `workers` threads serve the admitted connections, each one connection at a time;
//  - each request must arrive whole (its headers and its body) within `requestSeconds` of the worker taking
//    the connection up or of the previous answer on it; one that does not is answered 408 and its connection
//    closed, however steadily it trickles in (the read timeout alone restarts with every byte). The server
//    marks the moments through RequestRead and AnswerSent, on the worker's thread.
//
// Thread safety: Stop may be called from any thread; RequestRead and AnswerSent from a worker's; the rest from
// the owner's.

#include <atomic>
#include <chrono>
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
    double requestSeconds = 10;
    std::function<std::chrono::steady_clock::time_point()> clock = std::chrono::steady_clock::now;  // of the deadlines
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

    // Called on a worker's thread while it serves a connection (nothing happens elsewhere): the request being
    // read has arrived whole, so its deadline no longer runs; an answer is about to be sent, so the next
    // request's deadline starts.
    static void RequestRead();
    static void AnswerSent();

private:
    struct Pending {
        int socket;
        std::string address;
    };
    // One worker's connection while it serves one, and the deadline of the request under way on it.
    struct Slot {
        int socket = -1;
        bool armed = false;
        bool cut = false;  // answered 408 and shut
        std::chrono::steady_clock::time_point deadline;
    };
    void Work(Slot& slot);
    void Arm(Slot& slot, bool armed);
    void Watch();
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

    std::mutex slotsMutex_;
    std::deque<Slot> slots_;  // one per worker; a deque, so that a slot never moves
    std::condition_variable watchWake_;
    std::thread watcher_;
    static thread_local ConnectionGate* serving_;  // the gate whose worker this thread is, and its slot
    static thread_local Slot* servingSlot_;
};

}  // namespace Board
