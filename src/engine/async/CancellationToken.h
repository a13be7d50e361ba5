#pragma once
// Cooperative cancellation: a source hands out tokens; awaiting code checks them and gives up with an
// OperationCanceledException once the source is cancelled.
#include <memory>
#include <stdexcept>

namespace engine {

class OperationCanceledException : public std::runtime_error {
public:
    OperationCanceledException() : std::runtime_error("The operation was canceled.") {}
};

class CancellationToken {
public:
    CancellationToken() = default; // never cancelled
    static CancellationToken None() { return {}; }

    bool IsCancellationRequested() const { return _state && *_state; }
    bool CanBeCanceled() const { return _state != nullptr; }
    void ThrowIfCancellationRequested() const {
        if (IsCancellationRequested()) throw OperationCanceledException();
    }

private:
    friend class CancellationTokenSource;
    explicit CancellationToken(std::shared_ptr<bool> state) : _state(std::move(state)) {}
    std::shared_ptr<bool> _state;
};

class CancellationTokenSource {
public:
    CancellationTokenSource() : _state(std::make_shared<bool>(false)) {}

    void Cancel() { *_state = true; }
    bool IsCancellationRequested() const { return *_state; }
    CancellationToken Token() const { return CancellationToken(_state); }

private:
    std::shared_ptr<bool> _state;
};

} // namespace engine
