#pragma once
// Something whose asynchronous methods must not outlive it. A Task started by a member function of a
// TaskOwner (or by any coroutine whose first parameter is one) is filed under it from its first line, and
// DestroyOwnedTasks tears those frames down wherever they wait, running their destructors, so such a task
// never resumes into an owner that is gone. A component is a TaskOwner and its teardown calls this, as it
// stops its routines. A task whose frame is torn down ends canceled, and the frames awaiting it then are
// torn down too.
// A lambda that captures the owner is not filed under it; write a member function instead.
// Invariant: every frame in the list was started by this owner; finished frames are dropped along the way.
// Main thread only.
#include "engine/async/Continuation.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class TaskOwner {
public:
    // Marks the classes whose member coroutines are filed under them (see TaskPromiseBase).
    using OwnsTasks = void;

    TaskOwner() = default;
    TaskOwner(const TaskOwner&) = delete;
    TaskOwner& operator=(const TaskOwner&) = delete;
    // The engine tears an owner's tasks down while the owner is whole; this only catches the rest.
    ~TaskOwner() { DestroyOwnedTasks(); }

    // Tears down every owned frame that still waits; one that is running goes at its next wait.
    void DestroyOwnedTasks() const;
    // Owned frames not finished yet.
    std::size_t OwnedTaskCount() const;

    // Called by a task's promise as the frame is created.
    void Adopt(Continuation frame) const;

private:
    struct Frames {
        std::vector<Continuation> List;
        std::size_t PruneAt = 8;
    };
    // Made by the first task: most owners never start one and carry only this pointer.
    mutable std::unique_ptr<Frames> _owned;
};

} // namespace engine
