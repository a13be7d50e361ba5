// One frame of the tween manager with 2,000 running tweens, as many as a busy screen could ever hold:
// half of them floats (alphas, fills), half 3D vectors (positions, scales), on the eases the game uses,
// looping forever (yoyo) so that none finishes while it is measured.
#include "engine/log/Debug.h"
#include "engine/tween/TweenManager.h"

#include <array>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

constexpr std::array<engine::Ease, 6> GameEases = {engine::Ease::OutQuad,  engine::Ease::InOutSine,
                                                   engine::Ease::OutCubic, engine::Ease::OutElastic,
                                                   engine::Ease::InQuad,   engine::Ease::Linear};

void BM_UpdateRunningTweens(benchmark::State& state) {
    engine::Debug::SetConsoleEnabled(false);
    const auto count = static_cast<std::size_t>(state.range(0));
    engine::TweenManager tweens;
    tweens.SetTweensCapacity(static_cast<int>(count), 16);
    std::vector<float> floats(count / 2, 0.0f);
    std::vector<engine::Vector3> vectors(count - count / 2, engine::Vector3::Zero());
    for (std::size_t i = 0; i < floats.size(); ++i) {
        float& value = floats[i];
        tweens
            .To([&value] { return value; }, [&value](float v) { value = v; }, 1.0f,
                0.5f + 0.001f * static_cast<float>(i))
            .SetEase(GameEases[i % GameEases.size()])
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetTarget(&value);
    }
    for (std::size_t i = 0; i < vectors.size(); ++i) {
        engine::Vector3& value = vectors[i];
        tweens
            .To([&value] { return value; }, [&value](engine::Vector3 v) { value = v; },
                engine::Vector3{100.0f, 50.0f, 0.0f}, 0.5f + 0.001f * static_cast<float>(i))
            .SetEase(GameEases[i % GameEases.size()])
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetTarget(&value);
    }
    tweens.Update(1.0f / 60.0f, 1.0f / 60.0f); // every tween reads its start
    for (auto _ : state) {
        tweens.Update(1.0f / 60.0f, 1.0f / 60.0f);
        benchmark::DoNotOptimize(floats.data());
        benchmark::DoNotOptimize(vectors.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

BENCHMARK(BM_UpdateRunningTweens)->Arg(2000)->Unit(benchmark::kMicrosecond);

} // namespace
