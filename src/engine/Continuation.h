#pragma once
// Shared plumbing of the engine's coroutines (tasks and routines). Every coroutine frame owns a life token;
// whoever keeps a suspended frame to resume later keeps a Continuation, which knows whether the frame still
// exists, so a stopped routine or a torn-down task is never resumed after it is gone.
#include <coroutine>
#include <memory>

namespace engine {

class PromiseBase {
public:
    std::shared_ptr<char> Life = std::make_shared<char>(0);
    // Routines resume in the routine phase of the frame, tasks in the continuation phase.
    bool IsRoutine = false;
};

struct Continuation {
    std::coroutine_handle<> Handle;
    std::weak_ptr<char> Life;
    bool IsRoutine = false;

    Continuation() = default;
    template <class P>
    explicit Continuation(std::coroutine_handle<P> h)
        : Handle(h), Life(h.promise().Life), IsRoutine(h.promise().IsRoutine) {}

    bool Valid() const { return Handle && !Life.expired(); }
    void Resume() const {
        if (Valid()) Handle.resume();
    }
    void Destroy() const {
        if (Valid()) Handle.destroy();
    }
};

} // namespace engine
