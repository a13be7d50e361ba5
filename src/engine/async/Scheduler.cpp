#include "engine/async/Scheduler.h"

#include "engine/async/Time.h"
#include "engine/log/Debug.h"

namespace engine {

Scheduler& Scheduler::Current() {
    static Scheduler scheduler;
    return scheduler;
}

void Scheduler::Add(Wait wait) {
    wait.Frame = Time::frameCount();
    if (wait.Kind == WaitKind::EndOfFrame) {
        _endOfFrame.push_back(std::move(wait));
    } else if (wait.Resume.IsRoutine) {
        _routineWaits.push_back(std::move(wait));
    } else {
        _taskWaits.push_back(std::move(wait));
    }
}

void Scheduler::Post(std::function<void()> fn) {
    std::lock_guard lock(_postedMutex);
    _posted.push_back(std::move(fn));
}

bool Scheduler::IsDue(Wait& wait) const {
    if (wait.Token.IsCancellationRequested()) {
        if (wait.Canceled) {
            *wait.Canceled = true;
        }
        return true;
    }
    switch (wait.Kind) {
    case WaitKind::NextFrame:
        return Time::frameCount() > wait.Frame;
    case WaitKind::ScaledTime:
        return Time::time() >= wait.Due - 1e-9;
    case WaitKind::UnscaledTime:
        return Time::unscaledTime() >= wait.Due - 1e-9;
    case WaitKind::Until:
        // A condition that throws ends the wait: the failure goes to the waiting code, not the frame loop.
        try {
            return wait.Condition();
        } catch (...) {
            if (wait.Failure) {
                *wait.Failure = std::current_exception();
            }
            return true;
        }
    case WaitKind::EndOfFrame:
        return true;
    }
    return true;
}

// Resumes every due waiter in the order they began waiting. A resumed coroutine may add new waits; they
// land in the fresh queue and are looked at next time, so nothing runs twice in one phase.
void Scheduler::RunQueue(std::vector<Wait>& queue) {
    std::vector<Wait> current;
    current.swap(queue);
    std::vector<Continuation> due;
    for (auto& wait : current) {
        if (!wait.Resume.Valid()) {
            continue;
        }
        if (IsDue(wait)) {
            due.push_back(wait.Resume);
        } else {
            queue.push_back(std::move(wait));
        }
    }
    // Waits that arrived while sorting out the current ones go after the ones still waiting.
    for (auto& c : due) {
        c.Resume();
    }
}

void Scheduler::RunRoutines() {
    RunQueue(_routineWaits);
}

void Scheduler::RunContinuations() {
    std::vector<std::function<void()>> posted;
    {
        std::lock_guard lock(_postedMutex);
        posted.swap(_posted);
    }
    for (auto& fn : posted) {
        try {
            fn();
        } catch (const std::exception& e) {
            Debug::LogException(e);
        }
    }
    RunQueue(_taskWaits);
}

void Scheduler::RunEndOfFrame() {
    RunQueue(_endOfFrame);
}

void Scheduler::Clear() {
    for (auto* queue : {&_routineWaits, &_taskWaits, &_endOfFrame}) {
        std::vector<Wait> waits;
        waits.swap(*queue);
        for (auto& wait : waits) {
            wait.Resume.Destroy();
        }
    }
    std::lock_guard lock(_postedMutex);
    _posted.clear();
}

} // namespace engine
