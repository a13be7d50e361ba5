#pragma once
// A hidden host for frame-stepped routines that no scene component owns. It is made on first use, on an
// object named "RoutineRunner" that survives scene loads, and made again if that object was destroyed.
// Invariant: StopRoutineStatic never creates a runner; a routine stopped without one was never running.
#include "engine/async/Await.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <functional>
#include <optional>

namespace Framework::Utility {

class RoutineRunner : public engine::Component {
public:
    // What a routine can wait for: NextFrame(), WaitForSeconds(...), WaitUntil(...) and the other waits.
    using WaitInstruction = engine::detail::SchedulerAwaiter;

    static RoutineRunner* LazyInstance();
    static engine::RoutineHandle StartRoutineStatic(engine::Routine routine);
    static void StopRoutineStatic(engine::RoutineHandle handle);
    // Waits for toYield (nothing: the next frame), then calls action once. Throws std::invalid_argument
    // "action" before starting anything when action is empty.
    static engine::RoutineHandle YieldAnCallback(std::optional<WaitInstruction> toYield,
                                                 std::function<void()> action);

private:
    static engine::Routine GeneralRoutine(std::optional<WaitInstruction> toYield,
                                          std::function<void()> action);

    static inline engine::Ref<RoutineRunner> _instance;
};

} // namespace Framework::Utility
