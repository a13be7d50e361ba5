/*
 * Runs routines on one shared component that is created on demand. Starting goes through
 * LazyInstance, while stopping looks only at the existing instance. YieldAnCallback wraps a wait
 * and a function in GeneralRoutine and starts that.
 */
#include "framework/RoutineRunner.h"

#include "engine/core/GameObject.h"

#include <stdexcept>

namespace Framework::Utility {

RoutineRunner* RoutineRunner::LazyInstance() {
    if (auto* runner = _instance.Get()) {
        return runner;
    }
    auto* holder = engine::GameObject::Create("RoutineRunner");
    auto* runner = holder->AddComponent<RoutineRunner>();
    _instance = runner;
    engine::DontDestroyOnLoad(holder);
    return runner;
}

engine::RoutineHandle RoutineRunner::StartRoutineStatic(engine::Routine routine) {
    return LazyInstance()->StartCoroutine(std::move(routine));
}

void RoutineRunner::StopRoutineStatic(engine::RoutineHandle handle) {
    if (auto* runner = _instance.Get()) {
        runner->StopCoroutine(handle);
    }
}

engine::RoutineHandle RoutineRunner::YieldAnCallback(std::optional<WaitInstruction> toYield,
                                                     std::function<void()> action) {
    if (!action) {
        throw std::invalid_argument("action");
    }
    return LazyInstance()->StartCoroutine(GeneralRoutine(std::move(toYield), std::move(action)));
}

// The wait and the action are taken by value so that they live in the coroutine's frame;
// references would dangle once YieldAnCallback has returned.
engine::Routine RoutineRunner::GeneralRoutine(std::optional<WaitInstruction> toYield,
                                              std::function<void()> action) {
    if (toYield) {
        co_await *toYield;
    } else {
        co_await engine::NextFrame();
    }
    action();
}

} // namespace Framework::Utility
