// The board service answering the read of the hundred fastest under 1,000 concurrent readers on the loopback
// address, on SQLite and on Redis. Each reader keeps one connection (keep_alive:1), or opens a new connection for
// every read as the game does (keep_alive:0). With rate:0 every reader reads again as soon as it has its answer,
// all of them connecting at once at the start: the most the service answers, and whether any connection is
// reset. With rate:N each reader reads N times a second at its own moments (1,000 x N reads a second offered),
// and a read's time counts from the moment it was due, so a late answer is never hidden. The counters give the
// reads per second of the whole run, the 50th and 99th percentile of one read, and the reads that failed (a
// reset or a refused connection among them). All readers come from 127.0.0.1, so the per-address
// connection cap is raised to let them in.
#include <benchmark/benchmark.h>

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "Board/BoardServer.h"
#include "Board/RedisBackend.h"
#include "Board/SqliteBackend.h"
#include "support/BoardStores.h"

namespace {

constexpr int kReaders = 1000;
constexpr int kReadsPerReader = 50;
constexpr const char* kQuery = "/v1/boards/typeSpeedLeaderBoardUsers?orderBy=TypeSpeed&limitToLast=100";

// A board of 1,000 records, so that every read answers a full hundred.
void Fill(Board::BoardBackend& backend) {
    nlohmann::ordered_json records = nlohmann::ordered_json::object();
    // Below 1,000 the modulo changes nothing, so the speeds run from 0.5 (i = 0) to 1.499 (i =
    // 999) with no two equal. The fastest hundred are therefore bench900 to bench999.
    for (int i = 0; i < 1000; ++i)
        records["bench" + std::to_string(i)] = {{"Name", "Reader_" + std::to_string(i)}, {"TypeSpeed", (i % 7000) / 1000.0 + 0.5}};
    backend.ImportRecords(records.dump(), nullptr);
}

void ReadUnderLoad(benchmark::State& state, Board::BoardBackend& backend) {
    Fill(backend);
    const bool keepAlive = state.range(0) != 0;
    const int rate = static_cast<int>(state.range(1));
    Board::ServerOptions options;
    options.threads = kReaders + 16;
    options.connectionsPerAddress = 2 * kReaders;
    options.queuedConnections = 2 * kReaders;
    BoardBench::RunningServer server(backend, options);
    const int port = server.port();
    if (port <= 0) return state.SkipWithError("cannot bind a loopback port");

    for (auto _ : state) {
        std::vector<std::vector<double>> latencies(kReaders);
        std::atomic<int> failures{0};
        std::atomic<int> ready{0};
        std::atomic<bool> go{false};
        std::vector<std::thread> readers;
        for (int r = 0; r < kReaders; ++r) {
            readers.emplace_back([&, r] {
                httplib::Client client("127.0.0.1", port);
                client.set_keep_alive(keepAlive);
                client.set_tcp_nodelay(true);
                latencies[r].reserve(kReadsPerReader);
                ++ready;
                while (!go.load()) std::this_thread::yield();
                const auto interval = rate > 0 ? std::chrono::microseconds(1000000 / rate) : std::chrono::microseconds(0);
                // Spread over the first interval, the same for every run.
                const auto first = std::chrono::steady_clock::now() + interval * r / kReaders;
                for (int i = 0; i < kReadsPerReader; ++i) {
                    auto start = std::chrono::steady_clock::now();
                    if (rate > 0) {
                        start = first + interval * i;
                        std::this_thread::sleep_until(start);
                    }
                    auto res = client.Get(kQuery);
                    const auto end = std::chrono::steady_clock::now();
                    if (!res || res->status != 200 || res->body.size() < 1000) {
                        if (failures++ < 5)
                            std::fprintf(stderr, "read failed: %s\n",
                                         res ? (std::to_string(res->status) + " " + res->body.substr(0, 200)).c_str() : httplib::to_string(res.error()).c_str());
                    }
                    latencies[r].push_back(std::chrono::duration<double, std::milli>(end - start).count());
                }
            });
        }
        while (ready.load() < kReaders) std::this_thread::yield();
        const auto start = std::chrono::steady_clock::now();
        go = true;
        for (std::thread& t : readers) t.join();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);

        std::vector<double> all;
        for (const auto& l : latencies) all.insert(all.end(), l.begin(), l.end());
        std::sort(all.begin(), all.end());
        const auto percentile = [&](double p) { return all[static_cast<std::size_t>(p * static_cast<double>(all.size() - 1))]; };
        state.counters["reads_per_s"] = static_cast<double>(all.size()) / seconds;
        state.counters["p50_ms"] = percentile(0.50);
        state.counters["p99_ms"] = percentile(0.99);
        state.counters["failures"] = failures.load();
    }
}

void BM_BoardReadSqlite(benchmark::State& state) {
    BoardBench::OnSqlite([&](Board::BoardBackend& backend, const std::filesystem::path&) { ReadUnderLoad(state, backend); });
}

void BM_BoardReadRedis(benchmark::State& state) {
    BoardBench::OnRedis(state, [&](Board::BoardBackend& backend) { ReadUnderLoad(state, backend); });
}

void Runs(benchmark::internal::Benchmark* b) {
    b->ArgNames({"keep_alive", "rate"});
    for (int rate : {0, 6})
        for (int keepAlive : {1, 0}) b->Args({keepAlive, rate});
    b->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_BoardReadSqlite)->Apply(Runs);
BENCHMARK(BM_BoardReadRedis)->Apply(Runs);

}  // namespace
