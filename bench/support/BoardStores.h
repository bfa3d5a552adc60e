#pragma once
// The two stores the board benchmarks run on: a SQLite file in a temporary folder, and a private redis-server.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <thread>

#include "Board/BoardServer.h"
#include "Board/RedisBackend.h"
#include "Board/SqliteBackend.h"
#include "RedisServerProcess.h"

namespace BoardBench {

// Calls run(backend, file) on a fresh SQLite board; the folder is removed afterwards.
template <class Run>
void OnSqlite(Run run) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("tb-board-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
        Board::SqliteBackend backend(dir / "board.sqlite");
        run(backend, dir / "board.sqlite");
    }
    std::filesystem::remove_all(dir);
}

// Calls run(backend) on a board in a private redis-server; skipped when there is none.
template <class Run>
void OnRedis(benchmark::State& state, Run run) {
    if (!TestSupport::RedisServerProcess::Available()) return state.SkipWithError("redis-server is not installed");
    TestSupport::RedisServerProcess redis;
    if (!redis.running()) return state.SkipWithError(redis.error().c_str());
    Board::RedisBackend backend("127.0.0.1", redis.port());
    run(backend);
}

// The service's server on a loopback port for the length of a benchmark (port() is 0 when it could not bind).
class RunningServer {
public:
    RunningServer(Board::BoardBackend& backend, const Board::ServerOptions& options) : server_(backend, options) {
        port_ = std::max(0, server_.Bind("127.0.0.1", 0));
        if (port_ == 0) return;
        listener_ = std::thread([this] { server_.Listen(); });
        while (!server_.IsRunning()) std::this_thread::yield();
    }
    ~RunningServer() {
        if (port_ == 0) return;
        server_.Stop();
        listener_.join();
    }
    RunningServer(const RunningServer&) = delete;
    RunningServer& operator=(const RunningServer&) = delete;
    [[nodiscard]] int port() const { return port_; }

private:
    Board::BoardServer server_;
    int port_ = 0;
    std::thread listener_;
};

}  // namespace BoardBench
