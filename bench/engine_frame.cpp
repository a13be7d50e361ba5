// Cost of one frame of the engine's loop with many idle components, and with many tasks in flight.
#include "engine/async/Await.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"

#include <benchmark/benchmark.h>

using namespace engine;

namespace {

struct Idle : Component {
    void Update() override {}
};

void BM_StepWithIdleComponents(benchmark::State& state) {
    Engine engine;
    const int count = static_cast<int>(state.range(0));
    auto* root = GameObject::Create("root");
    for (int i = 0; i < count / 10; ++i) {
        auto* o = GameObject::Create("o", root);
        for (int c = 0; c < 9; ++c) {
            o->AddComponent<Idle>(); // plus the transform makes ten
        }
    }
    engine.Step(1.0 / 60);
    for (auto _ : state) {
        engine.Step(1.0 / 60);
    }
    state.counters["components"] = static_cast<double>(engine.LiveComponentCount());
}
BENCHMARK(BM_StepWithIdleComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

Task<void> EveryFrame(const bool* stop) {
    while (!*stop) {
        co_await NextFrame();
    }
}

Task<void> LongDelay(CancellationToken token) {
    co_await Delay(3'600'000, token);
}

// Tasks that resume every frame (a line growing, a star flying).
void BM_StepWithTasksResumingEachFrame(benchmark::State& state) {
    bool stop = false;
    Engine engine;
    std::vector<Task<void>> tasks;
    for (int i = 0; i < state.range(0); ++i) {
        tasks.push_back(EveryFrame(&stop));
    }
    for (auto _ : state) {
        engine.Step(1.0 / 60);
    }
    stop = true;
    engine.Step(1.0 / 60);
}
BENCHMARK(BM_StepWithTasksResumingEachFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Tasks that only wait (a popup awaiting an answer, a timer far away).
void BM_StepWithWaitingTasks(benchmark::State& state) {
    Engine engine;
    CancellationTokenSource source;
    std::vector<Task<void>> tasks;
    for (int i = 0; i < state.range(0); ++i) {
        tasks.push_back(LongDelay(source.Token()));
    }
    for (auto _ : state) {
        engine.Step(1.0 / 60);
    }
    source.Cancel();
    engine.Step(1.0 / 60);
}
BENCHMARK(BM_StepWithWaitingTasks)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
