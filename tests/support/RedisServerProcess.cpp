/*
 * Runs a throwaway redis-server as a child process and talks to it over loopback TCP. The
 * constructor makes the temporary folder, then Start picks a port, forks and polls with PING until
 * the server answers. pid_ is the shared state: it is positive only while a child is held, and
 * both Kill and a failed Start put it back to -1. Command works only after a port has been chosen,
 * and Start itself uses it as the readiness check.
 */
#include "RedisServerProcess.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <thread>
#include <vector>

#include <hiredis/hiredis.h>

namespace TestSupport {

// Binding to port 0 makes the kernel choose a free port, which getsockname reads back. The socket
// is closed before returning so the server can bind that number; 0 means failure.
int FreeLoopbackPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return 0;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}

bool RedisServerProcess::Available() {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    std::string dir;
    while (std::getline(dirs, dir, ':'))
        if (!dir.empty() && ::access((dir + "/redis-server").c_str(), X_OK) == 0) return true;
    return false;
}

RedisServerProcess::RedisServerProcess() {
    // Must be a writable array, because mkdtemp replaces the X characters in place.
    char pattern[] = "/tmp/tb-redis-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) {
        error_ = "cannot make a temporary folder";
        return;
    }
    dir_ = pattern;
    // A port taken between the probe and the start: try a few others.
    for (int attempt = 0; attempt < 5 && !Start(); ++attempt) {}
}

RedisServerProcess::~RedisServerProcess() {
    // The server has to be gone before its working folder is removed.
    Kill();
    std::error_code ignored;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
}

bool RedisServerProcess::Start() {
    port_ = FreeLoopbackPort();
    if (port_ == 0) {
        error_ = "no free loopback port";
        return false;
    }
    const std::string port = std::to_string(port_);
    const std::string dir = dir_.string();
    const std::string log = (dir_ / "redis.log").string();
    std::vector<std::string> args{"redis-server", "--port", port, "--bind", "127.0.0.1", "--dir", dir,
                                  "--save", "", "--appendonly", "no", "--daemonize", "no", "--logfile", log};
    // These pointers refer into args, so args must not change until execvp has run. The list ends
    // with a null pointer, as execvp requires.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) {
        error_ = "cannot fork";
        return false;
    }
    if (pid == 0) {
        ::execvp("redis-server", argv.data());
        ::_exit(127);
    }
    pid_ = pid;
    // Wait (at most 10 s) until it answers PING; a server that exited (port taken) is given up at once.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        // WNOHANG keeps the poll from blocking. If execvp fails, the child exits with 127, is
        // reaped here, and the constructor tries again with a new port.
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            error_ = "redis-server exited at start (see " + log + ")";
            return false;
        }
        if (Command({"PING"})) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    error_ = "redis-server did not answer on port " + port;
    Kill();
    return false;
}

void RedisServerProcess::Kill() {
    // The guard matters because kill with -1 would signal every process this user may signal.
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
}

// Each call opens and frees its own connection, so connection state such as SELECT does not carry
// over.
bool RedisServerProcess::Command(const std::vector<std::string>& parts) {
    const timeval timeout{2, 0};
    redisContext* context = redisConnectWithTimeout("127.0.0.1", port_, timeout);
    if (context == nullptr) return false;
    bool ok = false;
    if (!context->err) {
        std::vector<const char*> argv;
        std::vector<std::size_t> lengths;
        for (const std::string& p : parts) {
            argv.push_back(p.c_str());
            // Explicit lengths let arguments hold spaces or zero bytes.
            lengths.push_back(p.size());
        }
        auto* reply = static_cast<redisReply*>(redisCommandArgv(context, static_cast<int>(argv.size()), argv.data(), lengths.data()));
        ok = reply != nullptr && reply->type != REDIS_REPLY_ERROR;
        if (reply) freeReplyObject(reply);
    }
    redisFree(context);
    return ok;
}

bool RedisServerProcess::FlushAll() { return Command({"FLUSHALL"}); }

}  // namespace TestSupport
