// The board service under a mixed load for a minute on each store: 200 clients on the loopback address, each
// request a read of the hundred fastest (95 %) or a write by an identity that has not written before (5 %).
// Afterwards the store is checked: every acknowledged write is there with its speed, and on SQLite the file
// passes PRAGMA integrity_check. The counters give the requests per second, the 99th percentile of reads and of
// writes, and the requests that failed (none is expected: a reset, a refusal, a wrong answer).
// TB_BENCH_SECONDS sets the length of the run (default 60).
#include <benchmark/benchmark.h>

#include <httplib.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "Board/BoardServer.h"
#include "Board/RedisBackend.h"
#include "Board/SqliteBackend.h"
#include "support/BoardStores.h"

namespace {

// One thread and one kept-alive connection stand for each client. The server's thread count and
// its per-address connection cap are derived from this number, so both follow when it changes.
constexpr int kClients = 200;
constexpr const char* kQuery = "/v1/boards/typeSpeedLeaderBoardUsers?orderBy=TypeSpeed&limitToLast=100";

// atoi gives 0 for text that does not start with a number, so an unset variable, "abc", "0" and
// "-5" all fall back to 60, while "90s" gives 90.
int Seconds() {
    const char* text = std::getenv("TB_BENCH_SECONDS");
    return text && std::atoi(text) > 0 ? std::atoi(text) : 60;
}

// Sorts the caller's vector in place and rounds the rank down without interpolating: for 200
// values and p = 0.99, 0.99 * 199 = 197.01 picks index 197. An empty vector gives 0.
double Percentile(std::vector<double>& values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(p * static_cast<double>(values.size() - 1))];
}

// An empty sqliteFile means there is no file to check, and the integrity step is then passed over.
void MixedLoad(benchmark::State& state, Board::BoardBackend& backend, const std::filesystem::path& sqliteFile) {
    nlohmann::ordered_json records = nlohmann::ordered_json::object();
    // The seeds run from 0.000 to 0.999 while clients write up to 7.000, so most new writes
    // outrank every seed and the hundred fastest keep changing during the run.
    for (int i = 0; i < 1000; ++i) records["seed" + std::to_string(i)] = {{"Name", "Seed_" + std::to_string(i)}, {"TypeSpeed", (i % 6000) / 1000.0}};
    backend.ImportRecords(records.dump(), nullptr);

    Board::ServerOptions options;
    options.threads = kClients + 16;
    // One machine plays every client: the per-address and per-network budgets are the abuse limits, not load.
    options.perAddress = {1e9, 1};
    options.perUid = {1e9, 1};
    options.newPerAddress = {1e9, 1};
    options.newPerNetwork = {1e9, 1};
    options.connectionsPerAddress = 2 * kClients;
    BoardBench::RunningServer server(backend, options);
    const int port = server.port();
    if (port <= 0) return state.SkipWithError("cannot bind a loopback port");

    for (auto _ : state) {
        // Each client thread touches only its own slot, so these vectors need no lock. They are
        // merged after the join.
        std::vector<std::vector<double>> reads(kClients), writes(kClients);
        std::vector<std::map<std::string, double>> acknowledged(kClients);
        std::atomic<long> failures{0};
        std::atomic<bool> go{false};
        const auto length = std::chrono::seconds(Seconds());
        std::vector<std::thread> clients;
        for (int c = 0; c < kClients; ++c) {
            clients.emplace_back([&, c] {
                // A fixed seed per client, 1 to 200, repeats the same sequence of draws in every
                // run; how far a client gets through it depends on timing.
                std::mt19937 random(static_cast<unsigned>(c) + 1);
                httplib::Client client("127.0.0.1", port);
                client.set_keep_alive(true);
                client.set_tcp_nodelay(true);
                const auto fail = [&](const char* what, const httplib::Result& res) {
                    // Only the first five failures are printed, but each one is counted.
                    if (failures++ < 5)
                        std::fprintf(stderr, "%s failed: %s\n", what,
                                     res ? (std::to_string(res->status) + " " + res->body.substr(0, 200)).c_str() : httplib::to_string(res.error()).c_str());
                };
                while (!go.load()) std::this_thread::yield();
                // Taken after the start signal, so thread creation does not shorten the run. The
                // deadline is tested between requests, and one already under way is finished.
                const auto end = std::chrono::steady_clock::now() + length;
                int written = 0;
                while (std::chrono::steady_clock::now() < end) {
                    const auto start = std::chrono::steady_clock::now();
                    // Draws 0 to 94 read and 95 to 99 write.
                    if (random() % 100 < 95) {
                        auto res = client.Get(kQuery);
                        if (!res || res->status != 200 || res->body.size() < 1000) fail("read", res);
                        reads[c].push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
                        continue;
                    }
                    // A fresh sign-in supplies the new identity for each write. The clock is
                    // already running, so a write's time covers both the sign-in and the put.
                    auto signIn = client.Post("/v1/signin", "{}", "application/json");
                    if (!signIn || signIn->status != 200) {
                        fail("sign-in", signIn);
                        continue;
                    }
                    const auto identity = nlohmann::json::parse(signIn->body);
                    const std::string uid = identity["uid"].get<std::string>();
                    // Thousandths from 0 to 7.000: a draw that leaves 2345 gives 2.345.
                    const double speed = static_cast<double>(random() % 7001) / 1000.0;
                    const std::string body = nlohmann::json{{"Name", "W" + std::to_string(c) + "_" + std::to_string(++written)}, {"TypeSpeed", speed}}.dump();
                    auto res = client.Put(("/v1/boards/typeSpeedLeaderBoardUsers/" + uid).c_str(),
                                          httplib::Headers{{"Authorization", "Bearer " + identity["secret"].get<std::string>()}}, body,
                                          "application/json");
                    if (!res || res->status != 200) {
                        fail("write", res);
                        continue;
                    }
                    // Recorded only after a 200, so a put that failed is not demanded of the store
                    // later.
                    acknowledged[c][uid] = speed;
                    writes[c].push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
                }
            });
        }
        const auto start = std::chrono::steady_clock::now();
        go = true;
        for (std::thread& t : clients) t.join();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);

        std::vector<double> allReads, allWrites;
        for (auto& r : reads) allReads.insert(allReads.end(), r.begin(), r.end());
        for (auto& w : writes) allWrites.insert(allWrites.end(), w.begin(), w.end());

        // Every acknowledged write, read back from the store itself.
        std::map<std::string, double> stored;
        // The limit lies far above the number of records, so the whole board comes back. Seeds are
        // in it too, but the lookup starts from the acknowledged writes and passes them by.
        for (const Board::BoardRecord& r : backend.ReadLast(1 << 30)) stored[r.uid] = r.typeSpeed;
        long missing = 0, total = 0;
        for (const auto& perClient : acknowledged)
            for (const auto& [uid, speed] : perClient) {
                ++total;
                const auto it = stored.find(uid);
                // The comparison is exact, so a speed must survive JSON and the store as the same
                // double.
                if (it == stored.end() || it->second != speed) ++missing;
            }
        bool intact = true;
        if (!sqliteFile.empty()) {
            sqlite3* db = nullptr;
            sqlite3_stmt* check = nullptr;
            // The chain stops at the first failing call. A sound database answers integrity_check
            // with the single row "ok"; other text describes a problem.
            intact = sqlite3_open_v2(sqliteFile.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
                     sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr) == SQLITE_OK && sqlite3_step(check) == SQLITE_ROW &&
                     std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
            // The statement goes first, because sqlite3_close refuses a connection with an open
            // statement. Both calls accept null, which covers an early stop.
            sqlite3_finalize(check);
            sqlite3_close(db);
        }
        // A write counts twice, for its sign-in and its put: 95,000 reads and 5,000 writes in 60
        // seconds make 105,000 / 60 = 1,750.
        state.counters["requests_per_s"] = static_cast<double>(allReads.size() + 2 * allWrites.size()) / seconds;
        state.counters["reads"] = static_cast<double>(allReads.size());
        state.counters["writes_acked"] = static_cast<double>(total);
        state.counters["read_p99_ms"] = Percentile(allReads, 0.99);
        state.counters["write_p99_ms"] = Percentile(allWrites, 0.99);
        state.counters["failures"] = static_cast<double>(failures.load());
        state.counters["acked_missing"] = static_cast<double>(missing);
        state.counters["integrity_ok"] = intact ? 1 : 0;
    }
}

void BM_BoardMixedSqlite(benchmark::State& state) {
    BoardBench::OnSqlite([&](Board::BoardBackend& backend, const std::filesystem::path& file) { MixedLoad(state, backend, file); });
}

// The empty path skips the file check, so integrity_ok reads 1 here.
void BM_BoardMixedRedis(benchmark::State& state) {
    BoardBench::OnRedis(state, [&](Board::BoardBackend& backend) { MixedLoad(state, backend, {}); });
}

// One iteration is already a full timed run, and the manual time keeps seeding and checking out of
// the reported figure.
BENCHMARK(BM_BoardMixedSqlite)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoardMixedRedis)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
