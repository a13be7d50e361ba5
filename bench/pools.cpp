// Cost of renting and returning the scratch lists behind the component queries, against allocating a
// fresh list each time, which the pool exists to avoid; and a whole subtree query on pooled lists against
// the engine's own lookup into a new vector.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "framework/ObjectListPool.h"
#include "framework/SceneObjectGetComponentsExtensions.h"

#include <benchmark/benchmark.h>
#include <vector>

using Framework::Utility::ObjectListPool;

namespace {

// One query's worth: rent, collect a few results, give the list back.
void BM_ObjectListPoolRentReturn(benchmark::State& state) {
    ObjectListPool::Clear();
    const auto items = state.range(0);
    int marker = 0;
    for (auto _ : state) {
        auto list = ObjectListPool::Rent();
        for (long i = 0; i < items; ++i) {
            list.push_back(&marker);
        }
        benchmark::DoNotOptimize(list.data());
        ObjectListPool::Return(std::move(list));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ObjectListPoolRentReturn)->Arg(0)->Arg(8)->Arg(32);

// Queries inside queries: several lists out at once, given back in reverse.
void BM_ObjectListPoolNestedRentReturn(benchmark::State& state) {
    ObjectListPool::Clear();
    const auto depth = static_cast<std::size_t>(state.range(0));
    std::vector<ObjectListPool::List> held(depth);
    for (auto _ : state) {
        for (auto& list : held) {
            list = ObjectListPool::Rent();
        }
        for (auto i = depth; i-- > 0;) {
            ObjectListPool::Return(std::move(held[i]));
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ObjectListPoolNestedRentReturn)->Arg(4);

// The baseline the pool replaces: a new list with room for 32 per query.
void BM_FreshListPerQuery(benchmark::State& state) {
    const auto items = state.range(0);
    int marker = 0;
    for (auto _ : state) {
        ObjectListPool::List list;
        list.reserve(ObjectListPool::ListCapacity);
        for (long i = 0; i < items; ++i) {
            list.push_back(&marker);
        }
        benchmark::DoNotOptimize(list.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FreshListPerQuery)->Arg(0)->Arg(8)->Arg(32);

struct Marker : engine::Component {};

// A panel of 10 rows of 10 cells, each cell carrying one marker.
engine::GameObject* Panel() {
    auto* root = engine::GameObject::Create("panel");
    for (int r = 0; r < 10; ++r) {
        auto* row = engine::GameObject::Create("row", root);
        for (int c = 0; c < 10; ++c) {
            engine::GameObject::Create("cell", row)->AddComponent<Marker>();
        }
    }
    return root;
}

void BM_ComponentsInChildrenQuery(benchmark::State& state) {
    engine::Engine engine;
    ObjectListPool::Clear();
    auto* root = Panel();
    for (auto _ : state) {
        int count = 0;
        for (Marker* m :
             Framework::Utility::SceneObjectGetComponentsExtensions::ComponentsInChildrenQuery<Marker>(root)
                 .GetEnumerator()) {
            count += m != nullptr;
        }
        benchmark::DoNotOptimize(count);
    }
}
BENCHMARK(BM_ComponentsInChildrenQuery);

void BM_EngineGetComponentsInChildren(benchmark::State& state) {
    engine::Engine engine;
    auto* root = Panel();
    for (auto _ : state) {
        std::vector<Marker*> found;
        root->GetComponentsInChildren<Marker>(found);
        benchmark::DoNotOptimize(found.data());
    }
}
BENCHMARK(BM_EngineGetComponentsInChildren);

} // namespace
