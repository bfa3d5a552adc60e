#pragma once
// A private redis-server for tests and benchmarks: started on a free loopback port with its own temporary
// folder and no persistence, stopped (and its folder removed) by the destructor.

#include <filesystem>
#include <string>
#include <vector>

#include <sys/types.h>

namespace TestSupport {

class RedisServerProcess {
public:
    // True when a redis-server program is on the PATH.
    static bool Available();

    // Starts the server and waits until it answers; on failure running() is false and error() says why.
    RedisServerProcess();
    ~RedisServerProcess();
    RedisServerProcess(const RedisServerProcess&) = delete;
    RedisServerProcess& operator=(const RedisServerProcess&) = delete;

    [[nodiscard]] bool running() const { return pid_ > 0; }
    [[nodiscard]] int port() const { return port_; }
    [[nodiscard]] const std::string& error() const { return error_; }

    // Drops every key (between test cases).
    bool FlushAll();
    // Runs one command, one argument per element; returns false when Redis refused it.
    bool Command(const std::vector<std::string>& args);

private:
    bool Start();
    void Kill();

    pid_t pid_ = -1;
    int port_ = 0;
    std::filesystem::path dir_;
    std::string error_;
};

// A port on 127.0.0.1 that was free a moment ago.
int FreeLoopbackPort();

}  // namespace TestSupport
