#include "Board/ConnectionGate.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace Board {

namespace {

// A whole answer sent past httplib (`status`: "503 Service Unavailable"; `headers`: extra lines), if the socket
// takes it at once.
void Answer(int socket, const char* status, const char* headers, const char* why) {
    const std::string body = std::string("{\"error\":\"") + why + "\"}";
    const std::string answer = std::string("HTTP/1.1 ") + status + "\r\nContent-Type: application/json\r\n" + headers +
                               "Connection: close\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    (void)::send(socket, answer.data(), answer.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
}

// The whole answer to a connection that is not admitted; the client's request is never read.
void Refuse(int socket, const char* why) {
    Answer(socket, "503 Service Unavailable", "Retry-After: 5\r\n", why);
    ::shutdown(socket, SHUT_WR);
    ::close(socket);
}

// How often the watcher looks for requests past their deadline.
constexpr auto kWatchInterval = std::chrono::milliseconds(100);

}  // namespace

thread_local ConnectionGate* ConnectionGate::serving_ = nullptr;
thread_local ConnectionGate::Slot* ConnectionGate::servingSlot_ = nullptr;

ConnectionGate::ConnectionGate(GateOptions options, std::function<void(int)> serve)
    : options_(std::move(options)), serve_(std::move(serve)) {}

ConnectionGate::~ConnectionGate() {
    Stop();
    if (listen_ >= 0) ::close(listen_);
}

std::string ConnectionGate::PeerAddress(int socket) {
    sockaddr_storage peer{};
    socklen_t size = sizeof peer;
    if (::getpeername(socket, reinterpret_cast<sockaddr*>(&peer), &size) != 0) return {};
    char text[INET6_ADDRSTRLEN] = {};
    if (peer.ss_family == AF_INET) {
        ::inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in&>(peer).sin_addr, text, sizeof text);
    } else if (peer.ss_family == AF_INET6) {
        const in6_addr& address = reinterpret_cast<sockaddr_in6&>(peer).sin6_addr;
        if (IN6_IS_ADDR_V4MAPPED(&address)) ::inet_ntop(AF_INET, address.s6_addr + 12, text, sizeof text);
        else ::inet_ntop(AF_INET6, &address, text, sizeof text);
    }
    return text;
}

int ConnectionGate::Bind(const std::string& host, int port, std::string& error) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port);
    if (const int code = ::getaddrinfo(host.empty() ? nullptr : host.c_str(), service.c_str(), &hints, &found); code != 0) {
        error = std::string("the address cannot be used: ") + ::gai_strerror(code);
        return -1;
    }
    error = "the address cannot be used";
    for (addrinfo* a = found; a != nullptr && listen_ < 0; a = a->ai_next) {
        const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) continue;
        // SO_REUSEADDR only lets a restarted service bind while old connections linger; it never shares a port.
        const int yes = 1;
        ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        if (::bind(fd, a->ai_addr, a->ai_addrlen) != 0 || ::listen(fd, std::max(options_.backlog, 1)) != 0) {
            error = errno == EADDRINUSE ? "the port is in use by another program" : std::strerror(errno);
            ::close(fd);
            continue;
        }
        listen_ = fd;
    }
    ::freeaddrinfo(found);
    if (listen_ < 0) return -1;
    sockaddr_storage bound{};
    socklen_t size = sizeof bound;
    ::getsockname(listen_, reinterpret_cast<sockaddr*>(&bound), &size);
    return ntohs(bound.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6&>(bound).sin6_port
                                             : reinterpret_cast<sockaddr_in&>(bound).sin_port);
}

bool ConnectionGate::Run() {
    if (listen_ < 0) return false;
    stopping_ = false;
    slots_.resize(static_cast<std::size_t>(std::max(1, options_.workers)));
    for (Slot& slot : slots_) workers_.emplace_back([this, &slot] { Work(slot); });
    watcher_ = std::thread([this] { Watch(); });
    running_ = true;
    while (!stopping_) {
        const int socket = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
        if (socket >= 0) {
            Admit(socket);
        } else if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));  // out of descriptors: let workers close some
        } else if (errno != EINTR && errno != ECONNABORTED && errno != EAGAIN) {
            break;  // the socket was shut down by Stop, or is unusable
        }
    }
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& worker : workers_) worker.join();
    workers_.clear();
    {
        std::lock_guard lock(slotsMutex_);
        watchWake_.notify_all();
    }
    watcher_.join();
    slots_.clear();
    for (const Pending& p : queue_) ::close(p.socket);
    queue_.clear();
    open_.clear();
    running_ = false;
    return true;
}

void ConnectionGate::Stop() {
    if (!running_) return;
    stopping_ = true;
    if (listen_ >= 0) ::shutdown(listen_, SHUT_RDWR);  // wakes the accept
    wake_.notify_all();
}

void ConnectionGate::Admit(int socket) {
    std::string address = PeerAddress(socket);
    const char* refusal = nullptr;
    {
        std::lock_guard lock(mutex_);
        int& open = open_[address];
        if (address != options_.exempt && open >= options_.perAddress) refusal = "too many connections from this address";
        else if (static_cast<int>(queue_.size()) >= options_.queued) refusal = "the board is busy; try again shortly";
        if (!refusal) {
            ++open;
            queue_.push_back({socket, std::move(address)});
        } else if (open == 0) {
            open_.erase(address);
        }
    }
    if (refusal) return Refuse(socket, refusal);
    wake_.notify_one();
}

void ConnectionGate::Finish(const std::string& address) {
    std::lock_guard lock(mutex_);
    const auto it = open_.find(address);
    if (it != open_.end() && --it->second <= 0) open_.erase(it);
}

void ConnectionGate::RequestRead() {
    if (serving_) serving_->Arm(*servingSlot_, false);
}

void ConnectionGate::AnswerSent() {
    if (serving_) serving_->Arm(*servingSlot_, true);
}

void ConnectionGate::Arm(Slot& slot, bool armed) {
    const auto now = options_.clock();
    std::lock_guard lock(slotsMutex_);
    if (slot.socket < 0 || slot.cut) return;
    slot.armed = armed;
    slot.deadline = now + std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(options_.requestSeconds));
}

void ConnectionGate::Watch() {
    std::unique_lock lock(slotsMutex_);
    while (!stopping_) {
        const auto now = options_.clock();
        for (Slot& slot : slots_) {
            if (slot.socket < 0 || !slot.armed || slot.deadline > now) continue;
            // The worker's read fails at once on the shut socket, and httplib gives the connection up.
            slot.armed = false;
            slot.cut = true;
            Answer(slot.socket, "408 Request Timeout", "", "the request took too long to arrive");
            ::shutdown(slot.socket, SHUT_RDWR);
        }
        watchWake_.wait_for(lock, kWatchInterval, [this] { return stopping_.load(); });
    }
}

void ConnectionGate::Work(Slot& slot) {
    serving_ = this;
    servingSlot_ = &slot;
    for (;;) {
        Pending next;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            next = std::move(queue_.front());
            queue_.pop_front();
        }
        // The headers and the body go out in separate writes; without this the body of a kept-alive answer can
        // wait for the client's delayed acknowledgement (tens of milliseconds).
        const int yes = 1;
        ::setsockopt(next.socket, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        // httplib closes the descriptor it serves; this one stays open until the slot lets go of it, so the
        // watcher never shuts a descriptor number that a newer connection has taken meanwhile.
        const int served = ::dup(next.socket);
        if (served >= 0) {
            {
                std::lock_guard lock(slotsMutex_);
                slot.socket = next.socket;
                slot.cut = false;
            }
            Arm(slot, true);
            serve_(served);
            std::lock_guard lock(slotsMutex_);
            slot.socket = -1;
            slot.armed = false;
        }
        ::close(next.socket);
        Finish(next.address);
    }
}

}  // namespace Board
