#pragma once
// Spaces successive operations a fixed number of milliseconds apart: each wait reserves the slot
// `milliseconds` after the previous one, or "now" when that has already passed (a late caller is not
// made up for; the schedule drifts on from now). The stopwatch runs on the engine's unscaled clock, which
// the running game feeds from the wall clock and tests step by hand, so slots follow frames either way.
// Invariant: slots handed out never go backwards and are at least `milliseconds` apart; the reservation
// takes the slot lock, so callers on several tasks (or threads) get distinct slots in lock order.
#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"

#include <cstdint>
#include <mutex>

namespace Framework::Utility {

class TimeSlicer final {
public:
    explicit TimeSlicer(std::int32_t milliseconds);
    TimeSlicer(const TimeSlicer&) = delete;
    TimeSlicer& operator=(const TimeSlicer&) = delete;

    // Milliseconds since construction.
    std::int64_t ElapsedMilliseconds() const { return _watch.ElapsedMilliseconds(); }

    // Completes when this caller's slot is reached, waiting on a timer; cancellation ends it with
    // engine::OperationCanceledException.
    engine::Task<void> WaitDrifting(engine::CancellationToken cancellationToken = {});
    // Completes on the first frame whose time check reaches this caller's slot, never earlier.
    engine::Task<void> WaitPerfect(engine::CancellationToken cancellationToken = {});

private:
    class Stopwatch {
    public:
        Stopwatch();
        std::int64_t ElapsedMilliseconds() const;

    private:
        double _startSeconds;
    };

    // The next slot (and the time it was taken at), under the lock.
    std::int64_t ReserveSlot(std::int64_t& now);

    std::int32_t _milliseconds;
    Stopwatch _watch;
    std::mutex _lock;
    std::int64_t _topStack = 0;
};

} // namespace Framework::Utility
