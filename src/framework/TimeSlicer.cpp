/*
 * Hands out time slots under a lock and lets each caller wait for its own, by timer or by checking
 * once a frame. Both waits start with ReserveSlot, which moves the shared _topStack forward, and
 * then wait outside the lock, so a waiting caller does not hold up other reservations. A cancelled
 * wait does not give its slot back.
 */
#include "framework/TimeSlicer.h"

#include "engine/async/Await.h"
#include "engine/async/Time.h"

#include <cmath>

namespace Framework::Utility {

TimeSlicer::Stopwatch::Stopwatch() : _startSeconds(engine::Time::unscaledTime()) {}

// Through whole microseconds first, so that ten frames of 0.01 s read as 100 ms and not 99.
std::int64_t TimeSlicer::Stopwatch::ElapsedMilliseconds() const {
    const auto microseconds = std::llround((engine::Time::unscaledTime() - _startSeconds) * 1e6);
    return microseconds / 1000;
}

TimeSlicer::TimeSlicer(std::int32_t milliseconds) : _milliseconds(milliseconds) {}

std::int64_t TimeSlicer::ReserveSlot(std::int64_t& now) {
    std::lock_guard lock(_lock);
    now = _watch.ElapsedMilliseconds();
    // With 100 ms spacing and a last slot of 250, a call at 300 gets 350, while a call at 400 gets
    // 400.
    std::int64_t slot = _topStack + _milliseconds;
    if (slot < now) {
        slot = now;
    }
    _topStack = slot;
    return slot;
}

engine::Task<void> TimeSlicer::WaitDrifting(engine::CancellationToken cancellationToken) {
    std::int64_t now = 0;
    const std::int64_t delay = ReserveSlot(now) - now;
    if (delay > 0) {
        co_await engine::Delay(static_cast<int>(delay), cancellationToken);
        cancellationToken.ThrowIfCancellationRequested();
    }
    // Reached without a delay too, so a token cancelled beforehand still throws when the slot is
    // already due.
    cancellationToken.ThrowIfCancellationRequested();
}

engine::Task<void> TimeSlicer::WaitPerfect(engine::CancellationToken cancellationToken) {
    std::int64_t now = 0;
    const std::int64_t ending = ReserveSlot(now);
    while (_watch.ElapsedMilliseconds() < ending) {
        cancellationToken.ThrowIfCancellationRequested();
        co_await engine::NextFrame();
    }
    cancellationToken.ThrowIfCancellationRequested();
}

} // namespace Framework::Utility
