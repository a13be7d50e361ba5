// What one analytics event costs the frame it is logged in: an insert into the queue of analytics.db
// (its own committed transaction) with three typed parameters, and the bound check of the queue. One
// iteration is one event; "AtTheBound" keeps the queue full, so every event also drops the oldest row.
#include "sdk/backend/Analytics.h"

#include "engine/log/Debug.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

fs::path MakeTemporaryFolder() {
    std::string pattern = (fs::temp_directory_path() / "pairpath-bench-XXXXXX").string();
    return fs::path(mkdtemp(pattern.data()));
}

void LogOneEvent(benchmark::State& state, std::int64_t maxRows, int prefill) {
    engine::Debug::SetConsoleEnabled(false);
    auto folder = MakeTemporaryFolder();
    sdk::Analytics::Open(folder, maxRows);
    sdk::Analytics::SetUserId("0123456789abcdef0123456789abcdef");
    sdk::AnalyticsParameter parameters[] = {
        {"level_num", 7}, {"play_time_sec", 12.5}, {"level_category", "easy"}};
    for (int i = 0; i < prefill; ++i) {
        sdk::Analytics::LogEvent("level_completed", parameters);
    }
    for (auto _ : state) {
        sdk::Analytics::LogEvent("level_completed", parameters);
    }
    sdk::Analytics::Close();
    fs::remove_all(folder);
}

void LogEventBelowTheBound(benchmark::State& state) {
    LogOneEvent(state, 1'000'000, 0);
}

void LogEventAtTheBound(benchmark::State& state) {
    LogOneEvent(state, 10'000, 10'000);
}

} // namespace

BENCHMARK(LogEventBelowTheBound)->Unit(benchmark::kMicrosecond);
BENCHMARK(LogEventAtTheBound)->Unit(benchmark::kMicrosecond);
