// The cost of the preference store's durability: every set is its own committed transaction, and Save()
// folds the write-ahead log into the database with fsync. One iteration is 10,000 sets of mixed types
// under distinct keys, then one Save, on a store in a fresh temporary folder.
#include "engine/storage/Prefs.h"

#include "engine/log/Debug.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

fs::path MakeTemporaryFolder() {
    std::string pattern = (fs::temp_directory_path() / "pairpath-bench-XXXXXX").string();
    return fs::path(mkdtemp(pattern.data()));
}

void TenThousandSetsThenSave(benchmark::State& state) {
    engine::Debug::SetConsoleEnabled(false);
    std::vector<std::string> keys;
    for (int i = 0; i < 10'000; ++i) {
        keys.push_back("key" + std::to_string(i));
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto folder = MakeTemporaryFolder();
        engine::Prefs::Open(folder);
        state.ResumeTiming();
        for (int i = 0; i < 10'000; ++i) {
            switch (i % 3) {
            case 0:
                engine::Prefs::SetInt(keys[i], i);
                break;
            case 1:
                engine::Prefs::SetFloat(keys[i], static_cast<float>(i) * 0.5f);
                break;
            default:
                engine::Prefs::SetString(keys[i], "{\"States\":[{\"Stars\":3,\"Locked\":false}]}");
                break;
            }
        }
        engine::Prefs::Save();
        state.PauseTiming();
        engine::Prefs::Close();
        fs::remove_all(folder);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 10'000);
}

} // namespace

BENCHMARK(TenThousandSetsThenSave)->Unit(benchmark::kMillisecond);
