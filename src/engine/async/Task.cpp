/*
 * Tracks how a task ends: Finish resumes the frames awaiting it, Abandon tears them down, and a
 * failure nobody has observed is logged when the state dies.
 */
#include "engine/async/Task.h"

#include "engine/async/CancellationToken.h"
#include "engine/log/Debug.h"

namespace engine {
namespace detail {

bool IsCancellation(const std::exception_ptr& error) {
    if (!error) {
        return false;
    }
    try {
        std::rethrow_exception(error);
    } catch (const OperationCanceledException&) {
        return true;
    } catch (...) {
        return false;
    }
}

TaskStateBase::~TaskStateBase() {
    if (Error && !Observed && !IsCancellation(Error)) {
        Debug::LogException(Error);
    }
}

void TaskStateBase::Finish() {
    Completed = true;
    // The waiters move to a local list first, since a resumed one may drop the last reference to
    // this state; no member is touched after that.
    auto waiters = std::exchange(Waiters, {});
    for (const auto& waiter : waiters) {
        waiter.Resume();
    }
}

void TaskStateBase::Abandon() {
    auto waiters = std::exchange(Waiters, {});
    for (const auto& waiter : waiters) {
        waiter.Destroy();
    }
}

} // namespace detail

std::exception_ptr MakeCanceledError() {
    return std::make_exception_ptr(OperationCanceledException());
}

Task<void> WhenAll(std::vector<Task<void>> tasks) {
    std::exception_ptr first;
    // The tasks are already running, so awaiting them in turn delays none; an empty list completes
    // at once.
    for (auto& task : tasks) {
        try {
            co_await task;
        } catch (...) {
            if (!first) {
                first = std::current_exception();
            }
        }
    }
    if (first) {
        std::rethrow_exception(first);
    }
}

} // namespace engine
