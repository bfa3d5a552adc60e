// A hostile board's read of 120,000 records (about 8 MB, under the client's 8 MiB cap): the time the panel's
// worker takes to read it (the hundred fastest kept), and what the main thread pays for it in the frame that
// hands it over and the frame that shows it. The frame loop's share should be well under a millisecond.
#include <benchmark/benchmark.h>

#include <string>

#include "Engine/Cloud/CloudService.h"
#include "Engine/Scene.h"
#include "Scripts/Controllers/UIControllers/LeaderboardUIController.h"
#include "Scripts/Data/RecordData.h"

namespace {

std::string HostileBoard(int records) {
    std::string board = "{";
    for (int i = 0; i < records; ++i) {
        if (i) board += ',';
        board += "\"user" + std::to_string(i) + "\":{\"Name\":\"Player_" + std::to_string(i) + "_with_a_long_name\",\"TypeSpeed\":" +
                 std::to_string(static_cast<double>(i % 7000) / 1000) + "}";
    }
    return board + "}";
}

const std::string& Board() {
    static const std::string board = HostileBoard(120000);
    return board;
}

void BM_ReadHostileBoardOnTheWorker(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Assets::Scripts::Data::ReadBoard(Board()));
    state.counters["bytes"] = static_cast<double>(Board().size());
}

// The main thread's part: handing the read to the worker, then applying the parsed hundred to the rows.
void BM_MainThreadShareOfAHostileBoard(benchmark::State& state) {
    Engine::Scene scene;
    auto& panel = scene.CreateObject("Leaderboard").AddComponent<Assets::Scripts::Controllers::LeaderboardUIController>();
    Engine::Cloud::DataSnapshot snapshot;
    snapshot.ok = true;
    snapshot.rawJson = Board();
    for (auto _ : state) {
        panel.OnLeaderBoardDataLoaded(snapshot);
        state.PauseTiming();
        panel.BoardReader().WaitUntilIdle();
        state.ResumeTiming();
        scene.mainThread().Drain();
    }
    benchmark::DoNotOptimize(panel.LeaderBoardRecords().size());
}

BENCHMARK(BM_ReadHostileBoardOnTheWorker)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MainThreadShareOfAHostileBoard)->Unit(benchmark::kMillisecond);

}  // namespace
