#pragma once
// Counts how many holders currently need something: each holder takes a Handle and disposes it when done;
// CountChanged reports every change with the new count. A handle counts once: disposing it twice, or
// letting it go after disposing it, changes nothing. A handle whose last owner lets it go without
// disposing it is disposed then, so a forgotten handle cannot hold the count up forever.
// Invariant: RefCount() equals the number of live, undisposed handles of this counter.
#include "engine/core/Event.h"

#include <cstdint>
#include <memory>

namespace Framework::Utility {

class RefCounter {
public:
    class Handle {
    public:
        // Adds 1 to the counter, then raises its CountChanged.
        explicit Handle(RefCounter& machine);
        ~Handle();
        Handle(const Handle&) = delete;
        Handle& operator=(const Handle&) = delete;

        // Subtracts 1, detaches, then raises CountChanged; nothing once detached.
        void Dispose();
        bool IsDisposed() const { return _machine == nullptr; }

    private:
        RefCounter* _machine;
        std::weak_ptr<char> _machineLife; // a counter that went away first is not touched
    };

    RefCounter() = default;
    RefCounter(const RefCounter&) = delete;
    RefCounter& operator=(const RefCounter&) = delete;

    std::uint32_t RefCount() const { return _refCount; }
    [[nodiscard]] std::shared_ptr<Handle> GetHandle() { return std::make_shared<Handle>(*this); }

    engine::Event<RefCounter*, std::uint32_t> CountChanged;

private:
    std::uint32_t _refCount = 0;
    std::shared_ptr<char> _life = std::make_shared<char>(0);
};

using HandlePtr = std::shared_ptr<RefCounter::Handle>;

} // namespace Framework::Utility
