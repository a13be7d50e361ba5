#pragma once
// Where suspended coroutines wait for the frame loop: the next frame, a point in time, a condition, or the
// end of the frame. Routines are resumed in the routine phase, tasks in the continuation phase, each in the
// order they started waiting. Work posted from other threads runs in the continuation phase.
#include "engine/async/CancellationToken.h"
#include "engine/async/Continuation.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class Scheduler {
public:
    enum class WaitKind { NextFrame, ScaledTime, UnscaledTime, Until, EndOfFrame };

    struct Wait {
        Continuation Resume;
        WaitKind Kind = WaitKind::NextFrame;
        double Due = 0;                  // for the two time kinds
        std::function<bool()> Condition; // for Until
        std::uint64_t Frame = 0;         // the frame it began waiting in
        CancellationToken Token;
        bool* Canceled = nullptr;              // set in the waiting awaiter when the token fires
        std::exception_ptr* Failure = nullptr; // set in the waiting awaiter when its condition throws
    };

    static Scheduler& Current();

    void Add(Wait wait);
    // Thread-safe: runs fn on the main thread in the next continuation phase.
    void Post(std::function<void()> fn);

    void RunRoutines();
    void RunContinuations();
    void RunEndOfFrame();

    std::size_t PendingCount() const { return _routineWaits.size() + _taskWaits.size() + _endOfFrame.size(); }
    // Destroys every waiting frame (engine shutdown).
    void Clear();

private:
    void RunQueue(std::vector<Wait>& queue);
    bool IsDue(Wait& wait) const;

    std::vector<Wait> _routineWaits;
    std::vector<Wait> _taskWaits;
    std::vector<Wait> _endOfFrame;
    std::mutex _postedMutex;
    std::vector<std::function<void()>> _posted;
};

} // namespace engine
