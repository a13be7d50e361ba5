#pragma once
// Shared plumbing of the engine's coroutines (tasks and routines). Every coroutine frame owns a life token;
// whoever keeps a suspended frame to resume later keeps a Continuation, which knows whether the frame still
// exists, so a stopped routine or a torn-down task is never resumed after it is gone. A frame that is told
// to go while it is running (a routine that stops itself or deactivates its own object) cannot be torn
// down under its own feet: it runs on to its next wait and is torn down there.
#include <coroutine>
#include <memory>

namespace engine {

struct FrameLife {
    bool Running = false;      // its code is running: started or resumed, and not suspended again yet
    bool DestroyAsked = false; // Destroy came while it was running
    bool Gone = false;         // the frame (and its promise) no longer exists
};

class PromiseBase {
public:
    PromiseBase() = default;
    PromiseBase(const PromiseBase&) = delete;
    PromiseBase& operator=(const PromiseBase&) = delete;
    ~PromiseBase() { Life->Gone = true; }

    std::shared_ptr<FrameLife> Life = std::make_shared<FrameLife>();
    // Routines resume in the routine phase of the frame, tasks in the continuation phase.
    bool IsRoutine = false;
};

struct Continuation {
    std::coroutine_handle<> Handle;
    std::weak_ptr<FrameLife> Life;
    bool IsRoutine = false;

    Continuation() = default;
    template <class P>
    explicit Continuation(std::coroutine_handle<P> h)
        : Handle(h), Life(h.promise().Life), IsRoutine(h.promise().IsRoutine) {}

    bool Valid() const {
        auto life = Life.lock();
        return Handle && life && !life->DestroyAsked;
    }
    void Resume() const {
        auto life = Life.lock(); // keeps the token readable even if the frame finishes while it runs
        if (!Handle || !life || life->DestroyAsked || life->Running) return;
        life->Running = true;
        Handle.resume();
        life->Running = false;
        if (life->DestroyAsked && !life->Gone) Handle.destroy();
    }
    void Destroy() const {
        auto life = Life.lock();
        if (!Handle || !life || life->Gone) return;
        if (life->Running) {
            life->DestroyAsked = true;
            return;
        }
        Handle.destroy();
    }
};

// Every awaiter calls this first in its await_suspend: the frame stops running here. A frame told to go
// while it ran is torn down on the spot instead of waiting; the awaiter must then return at once (it was
// part of the frame) and register nothing. Returns whether the frame waits.
template <class P> bool SuspendHere(std::coroutine_handle<P> h) {
    FrameLife& life = *h.promise().Life;
    life.Running = false;
    if (!life.DestroyAsked) return true;
    h.destroy();
    return false;
}

} // namespace engine
