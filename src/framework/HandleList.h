#pragma once
// Releases a whole group of holders at once. HandleList<> (HandleList<void>) keeps plain handles;
// HandleList<T> pairs each handle with a value, so the holders of one value can be released together.
// Invariant: a handle leaves the list before it is disposed, so a CountChanged listener never sees a
// list that still holds the handle being disposed.
#include "framework/RefCounter.h"

#include <utility>
#include <vector>

namespace Framework::Utility {

template <class T = void> class HandleList {
public:
    explicit HandleList(int capacity) { _entries.reserve(static_cast<std::size_t>(capacity)); }

    void Add(HandlePtr handle, T value) { _entries.emplace_back(std::move(handle), std::move(value)); }

    // Empties the list, then disposes the handles it held, in order.
    void DisposeHandles() {
        auto snapshot = _entries;
        _entries.clear(); // keeps the room asked for at construction
        for (auto& [handle, value] : snapshot)
            if (handle) handle->Dispose();
    }

    // Removes and disposes every pair holding value, the last added first. With removeAll all of them
    // leave the list before the first disposal; otherwise each is disposed as soon as it is taken out.
    void Dispose(const T& value, bool removeAll) {
        if (removeAll) {
            std::vector<HandlePtr> collected;
            for (auto i = _entries.size(); i-- > 0;) {
                if (!(_entries[i].second == value)) continue;
                collected.push_back(std::move(_entries[i].first));
                _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(i));
            }
            for (auto& handle : collected)
                if (handle) handle->Dispose();
            return;
        }
        for (auto i = _entries.size(); i-- > 0;) {
            if (i >= _entries.size() || !(_entries[i].second == value)) continue;
            HandlePtr handle = std::move(_entries[i].first);
            _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(i));
            if (handle) handle->Dispose();
        }
    }

    int Count() const { return static_cast<int>(_entries.size()); }

private:
    std::vector<std::pair<HandlePtr, T>> _entries;
};

template <> class HandleList<void> {
public:
    explicit HandleList(int capacity) { _handles.reserve(static_cast<std::size_t>(capacity)); }

    void Add(HandlePtr handle) { _handles.push_back(std::move(handle)); }

    // Empties the list, then disposes the handles it held, in order.
    void DisposeHandles() {
        auto snapshot = _handles;
        _handles.clear();
        for (auto& handle : snapshot)
            if (handle) handle->Dispose();
    }

    int Count() const { return static_cast<int>(_handles.size()); }

private:
    std::vector<HandlePtr> _handles;
};

} // namespace Framework::Utility
