#pragma once
// Asynchronous methods on C++20 coroutines, shaped like C# async methods: a Task starts running as soon as
// it is called (until its first suspension), awaiting code resumes on the main thread, and a failure is kept
// in the task until somebody awaits it. A failed task that nobody ever awaits writes its failure to the log
// when the last reference to it goes away, so no error is lost silently. Cancellation is not a failure.
// A task started by a member function of a TaskOwner (a component) dies with its owner: see TaskOwner.h.
#include "engine/async/Continuation.h"
#include "engine/async/TaskOwner.h"
#include "engine/log/Assert.h"

#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace engine {

namespace detail {

class TaskStateBase {
public:
    TaskStateBase() = default;
    TaskStateBase(const TaskStateBase&) = delete;
    TaskStateBase& operator=(const TaskStateBase&) = delete;
    ~TaskStateBase();

    bool Completed = false;
    bool Observed = false;
    std::exception_ptr Error;
    std::vector<Continuation> Waiters; // every frame awaiting the task, in the order they began

    // Marks the task done and resumes whoever awaits it.
    void Finish();
    // The task will never finish (its frame was torn down): the awaiting frames are torn down too.
    void Abandon();
    void Rethrow() {
        Observed = true;
        if (Error) std::rethrow_exception(Error);
    }
};

template <class T> class TaskState : public TaskStateBase {
public:
    std::optional<T> Value;
};

template <> class TaskState<void> : public TaskStateBase {};

template <class T, class State> struct TaskAwaiter {
    std::shared_ptr<State> StatePtr;
    bool await_ready() const noexcept { return StatePtr->Completed; }
    template <class P> void await_suspend(std::coroutine_handle<P> h) {
        if (!SuspendHere(h)) return;
        StatePtr->Waiters.push_back(Continuation(h));
    }
    T await_resume() {
        StatePtr->Rethrow();
        if constexpr (!std::is_void_v<T>) return *StatePtr->Value;
    }
};

template <class T> class TaskPromise;

} // namespace detail

template <class T = void> class Task {
public:
    using promise_type = detail::TaskPromise<T>;
    using State = detail::TaskState<T>;

    Task() = default;
    explicit Task(std::shared_ptr<State> state) : _state(std::move(state)) {}

    bool IsValid() const { return _state != nullptr; }
    bool IsCompleted() const { return _state && _state->Completed; }
    bool IsFaulted() const { return IsCompleted() && _state->Error && !IsCanceled(); }
    bool IsCanceled() const;
    bool IsCompletedSuccessfully() const { return IsCompleted() && !_state->Error; }
    // The failure, marking it seen.
    std::exception_ptr Exception() const {
        if (!_state) return nullptr;
        _state->Observed = true;
        return _state->Error;
    }
    // The result of a finished task; rethrows its failure.
    template <class U = T, class = std::enable_if_t<!std::is_void_v<U>>> const U& Result() const {
        PAIRPATH_ASSERT(IsCompleted(), "Result of a task that has not finished");
        _state->Rethrow();
        return *_state->Value;
    }

    auto operator co_await() const { return detail::TaskAwaiter<T, State>{_state}; }

    template <class U = T> static Task FromResult(U value) requires(!std::is_void_v<T>) {
        auto state = std::make_shared<State>();
        state->Value = std::move(value);
        state->Completed = true;
        return Task(state);
    }

    static Task CompletedTask() requires std::is_void_v<T> {
        auto state = std::make_shared<State>();
        state->Completed = true;
        return Task(state);
    }

    static Task FromException(std::exception_ptr error) {
        auto state = std::make_shared<State>();
        state->Error = std::move(error);
        state->Completed = true;
        return Task(state);
    }

    const std::shared_ptr<State>& GetState() const { return _state; }

private:
    std::shared_ptr<State> _state;
};

std::exception_ptr MakeCanceledError();

namespace detail {

bool IsCancellation(const std::exception_ptr& error);

template <class T> class TaskPromiseBase : public PromiseBase {
public:
    std::shared_ptr<TaskState<T>> StatePtr = std::make_shared<TaskState<T>>();

    TaskPromiseBase() = default;
    TaskPromiseBase(const TaskPromiseBase&) = delete;
    TaskPromiseBase& operator=(const TaskPromiseBase&) = delete;
    // A frame torn down before it finished (its owner went, the engine ended) leaves its task canceled,
    // and the frames awaiting it at that moment are torn down with it.
    ~TaskPromiseBase() {
        if (StatePtr->Completed) return;
        StatePtr->Error = MakeCanceledError();
        StatePtr->Completed = true;
        StatePtr->Abandon();
    }

    Task<T> get_return_object() { return Task<T>(StatePtr); }

    // A task runs at once, as it is called: its frame counts as running until its first wait.
    struct Begin {
        FrameLife* Life;
        bool await_ready() const noexcept { return true; }
        void await_suspend(std::coroutine_handle<>) const noexcept {}
        void await_resume() const noexcept { Life->Running = true; }
    };
    Begin initial_suspend() noexcept { return {Life.get()}; }

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        template <class P> void await_suspend(std::coroutine_handle<P> h) noexcept {
            auto state = h.promise().StatePtr;
            state->Completed = true;
            h.destroy();
            state->Finish();
        }
        void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { StatePtr->Error = std::current_exception(); }
};

// The first parameter of a member coroutine is its object: the frame of a member function of a TaskOwner
// is filed under that owner. (The marker type is looked up rather than the base class, since a lambda's
// own type is not complete yet while its body is compiled.)
template <class S>
concept OwnsTasks = requires {
    typename std::remove_cvref_t<S>::OwnsTasks;
};

template <class Promise> void FileUnderOwner(Promise& promise, const TaskOwner& owner) {
    owner.Adopt(Continuation(std::coroutine_handle<Promise>::from_promise(promise)));
}

template <class T> class TaskPromise : public TaskPromiseBase<T> {
public:
    TaskPromise() = default;
    template <class Self, class... Args>
    requires OwnsTasks<Self>
    explicit TaskPromise(Self& self, Args&... /*arguments*/) { FileUnderOwner(*this, self); }
    template <class U> void return_value(U&& value) { this->StatePtr->Value.emplace(std::forward<U>(value)); }
};

template <> class TaskPromise<void> : public TaskPromiseBase<void> {
public:
    TaskPromise() = default;
    template <class Self, class... Args>
    requires OwnsTasks<Self>
    explicit TaskPromise(Self& self, Args&... /*arguments*/) { FileUnderOwner(*this, self); }
    void return_void() {}
};

} // namespace detail

template <class T> bool Task<T>::IsCanceled() const {
    return IsCompleted() && detail::IsCancellation(_state->Error);
}

namespace detail {

// Shared by every copy of a completion source. When the last copy goes without an answer the task can never
// finish, so its awaiters are torn down, as they are for a task whose frame is gone, instead of leaking.
template <class T> struct Answerer {
    explicit Answerer(std::shared_ptr<TaskState<T>> state) : State(std::move(state)) {}
    Answerer(const Answerer&) = delete;
    Answerer& operator=(const Answerer&) = delete;
    ~Answerer() {
        if (!State->Completed) State->Abandon();
    }
    std::shared_ptr<TaskState<T>> State;
};

} // namespace detail

// A task finished by hand: popups awaited for an answer, downloads finished by a worker thread.
template <class T = void> class TaskCompletionSource {
public:
    TaskCompletionSource()
        : _state(std::make_shared<detail::TaskState<T>>()),
          _answerer(std::make_shared<detail::Answerer<T>>(_state)) {}

    Task<T> GetTask() const { return Task<T>(_state); }
    bool IsCompleted() const { return _state->Completed; }

    template <class U = T> bool TrySetResult(U&& value) requires(!std::is_void_v<T>) {
        if (_state->Completed) return false;
        _state->Value.emplace(std::forward<U>(value));
        _state->Finish();
        return true;
    }
    bool TrySetResult() requires std::is_void_v<T> {
        if (_state->Completed) return false;
        _state->Finish();
        return true;
    }
    bool TrySetException(std::exception_ptr error) {
        if (_state->Completed) return false;
        _state->Error = std::move(error);
        _state->Finish();
        return true;
    }
    bool TrySetCanceled();

private:
    std::shared_ptr<detail::TaskState<T>> _state;
    std::shared_ptr<detail::Answerer<T>> _answerer;
};

template <class T> bool TaskCompletionSource<T>::TrySetCanceled() {
    return TrySetException(MakeCanceledError());
}

// Completes when every task has; rethrows the first failure (in list order) after all are done.
Task<void> WhenAll(std::vector<Task<void>> tasks);

template <class T> Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
    std::vector<T> results;
    std::exception_ptr first;
    for (auto& task : tasks) {
        try {
            results.push_back(co_await task);
        } catch (...) {
            if (!first) first = std::current_exception();
        }
    }
    if (first) std::rethrow_exception(first);
    co_return results;
}

// Starts a task and lets it run on its own; its failure, if any, ends in the log.
template <class T> void Forget(Task<T> task) {
    (void)task;
}

} // namespace engine
