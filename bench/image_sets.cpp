// Loading the saved picture-set choices: the time per choice stays flat as their number grows (a saved
// text of 40,000 ids once took quadratic time).
#include "levels/ImageSetDatabase.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

std::string SavedChoices(int count) {
    std::string ids;
    std::string states;
    for (int i = 0; i < count; ++i) {
        ids += (i ? "," : "") + std::to_string(i);
        states += i ? (i % 3 ? ",true" : ",false") : "true";
    }
    return R"({"Ids":[)" + ids + R"(],"States":[)" + states + "]}";
}

void LoadSavedChoices(benchmark::State& state) {
    const auto text = SavedChoices(static_cast<int>(state.range(0)));
    pairpath::ImageSetDatabase database;
    for (auto _ : state) {
        database.LoadState(text);
        benchmark::DoNotOptimize(database);
    }
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(LoadSavedChoices)->RangeMultiplier(4)->Range(625, 40000)->Complexity();

} // namespace
