// The cost of assigning a shared value that 100 listeners follow: a changed value calls all of them in
// order, an equal value calls nobody. Listeners are scene components (whose entries check that their object
// still lives before each call) or plain objects, as the game has both.
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "framework/values/ObservableValue.h"
#include "framework/values/ScriptableIntValue.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

using Framework::Utility::IObservableValue;
using Framework::Utility::ObservableValue;
using Framework::Utility::ScriptableIntValue;

constexpr int Listeners = 100;

struct PlainListener {
    long Sum = 0;
    void Changed(IObservableValue<int>& observable) { Sum += observable.Value(); }
};

class LabelListener : public engine::Component {
public:
    long Sum = 0;
    void Changed(IObservableValue<int>& observable) { Sum += observable.Value(); }
};

template <class Value> void AssignWithPlainListeners(benchmark::State& state) {
    Value value(0);
    std::vector<PlainListener> listeners(Listeners);
    for (auto& listener : listeners) {
        value.ValueChanged.Add(&listener, &PlainListener::Changed);
    }
    const bool changing = state.range(0) != 0;
    int next = 0;
    for (auto _ : state) {
        if (changing) {
            ++next;
        }
        value.SetValue(next);
    }
    benchmark::DoNotOptimize(listeners.front().Sum);
    state.SetItemsProcessed(state.iterations());
}

void AssignWithComponentListeners(benchmark::State& state) {
    engine::Debug::SetConsoleEnabled(false);
    engine::Engine engine;
    ScriptableIntValue value(0);
    auto* object = engine::GameObject::Create("labels");
    std::vector<LabelListener*> listeners;
    for (int i = 0; i < Listeners; ++i) {
        auto* listener = object->AddComponent<LabelListener>();
        value.ValueChanged.Add(listener, &LabelListener::Changed);
        listeners.push_back(listener);
    }
    int next = 0;
    for (auto _ : state) {
        value.SetValue(++next);
    }
    benchmark::DoNotOptimize(listeners.front()->Sum);
    state.SetItemsProcessed(state.iterations());
    engine::DestroyImmediate(object);
}

BENCHMARK_TEMPLATE(AssignWithPlainListeners, ScriptableIntValue)->ArgName("changing")->Arg(1)->Arg(0);
BENCHMARK_TEMPLATE(AssignWithPlainListeners, ObservableValue<int>)->ArgName("changing")->Arg(1)->Arg(0);
BENCHMARK(AssignWithComponentListeners);

} // namespace
