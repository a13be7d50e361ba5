#pragma once
// What tasks and routines can wait for: the next frame, the end of the frame, time on the engine's clock,
// or a condition checked once per frame. Waits with a token give up with OperationCanceledException.
#include "engine/async/CancellationToken.h"
#include "engine/async/Scheduler.h"
#include "engine/async/Time.h"

#include <functional>

namespace engine {

namespace detail {

struct SchedulerAwaiter {
    Scheduler::WaitKind Kind;
    double Seconds = 0;
    std::function<bool()> Condition;
    CancellationToken Token;
    bool Canceled = false;
    std::exception_ptr Failure;

    bool await_ready() const {
        if (Token.IsCancellationRequested()) return true;
        return Kind == Scheduler::WaitKind::Until && Condition();
    }
    template <class P> void await_suspend(std::coroutine_handle<P> h) {
        if (!SuspendHere(h)) return;
        Scheduler::Wait wait;
        wait.Resume = Continuation(h);
        wait.Kind = Kind;
        wait.Condition = Condition;
        wait.Token = Token;
        wait.Canceled = &Canceled;
        wait.Failure = &Failure;
        if (Kind == Scheduler::WaitKind::ScaledTime) wait.Due = Time::time() + Seconds;
        if (Kind == Scheduler::WaitKind::UnscaledTime) wait.Due = Time::unscaledTime() + Seconds;
        Scheduler::Current().Add(std::move(wait));
    }
    void await_resume() const {
        if (Failure) std::rethrow_exception(Failure);
        if (Canceled || Token.IsCancellationRequested()) throw OperationCanceledException();
    }
};

} // namespace detail

// Resumes in the next frame.
inline detail::SchedulerAwaiter NextFrame(CancellationToken token = {}) {
    return {Scheduler::WaitKind::NextFrame, 0, {}, token};
}
// Resumes after this frame has been drawn.
inline detail::SchedulerAwaiter EndOfFrame(CancellationToken token = {}) {
    return {Scheduler::WaitKind::EndOfFrame, 0, {}, token};
}
// Waits milliseconds of unscaled engine time (a pause of the game's time scale does not stop it).
inline detail::SchedulerAwaiter Delay(int milliseconds, CancellationToken token = {}) {
    return {Scheduler::WaitKind::UnscaledTime, milliseconds / 1000.0, {}, token};
}
// Waits until the condition holds, checking once per frame. A condition that captures anything with a
// destructor (a shared_ptr, a string) is built into an awaiter in a statement of its own and then awaited:
// GCC 12 destroys a lambda or braced temporary written inside a co_await expression twice.
inline detail::SchedulerAwaiter WaitUntil(std::function<bool()> condition, CancellationToken token = {}) {
    return {Scheduler::WaitKind::Until, 0, std::move(condition), token};
}
// Waits scaled game seconds, as a routine's "wait for seconds" does.
inline detail::SchedulerAwaiter WaitForSeconds(float seconds, CancellationToken token = {}) {
    return {Scheduler::WaitKind::ScaledTime, seconds, {}, token};
}
inline detail::SchedulerAwaiter WaitForSecondsRealtime(float seconds, CancellationToken token = {}) {
    return {Scheduler::WaitKind::UnscaledTime, seconds, {}, token};
}

} // namespace engine
