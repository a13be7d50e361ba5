#pragma once
// The storage behind Event and Hook. Entries are (target, handler) pairs kept in the order they were added;
// adding the same pair twice keeps both, removing a pair removes its most recent entry. The list is copied
// on write, so a notification in progress goes on with the list as it was when it began: a listener
// removed during a notification is still called in it, one added is not. An entry whose target is an
// engine object that has been destroyed is skipped, and dropped at the next change.
#include "engine/core/Object.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace engine {

// Names a handler attached with a callable instead of a method; returned by Add so it can be removed.
struct ListenerId {
    std::uint64_t Value = 0;
    bool operator==(const ListenerId&) const = default;
};

namespace detail {

struct ListenerKey {
    const void* Target = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> Handler{};
    bool operator==(const ListenerKey&) const = default;

    template <class M> static ListenerKey Of(const void* target, M handler) {
        static_assert(sizeof(M) <= sizeof(std::array<unsigned char, 2 * sizeof(void*)>));
        ListenerKey key;
        key.Target = target;
        std::memcpy(key.Handler.data(), &handler, sizeof(M));
        return key;
    }
};

std::uint64_t NextListenerId();

template <class T> ObjectId OwnerIdOf(const T* target) {
    if constexpr (std::is_base_of_v<Object, T>) {
        return target ? target->GetInstanceID() : ObjectId{};
    } else {
        return {};
    }
}

template <class F> class ListenerStore {
public:
    struct Entry {
        ListenerKey Key;
        ObjectId Owner; // none when the target is not an engine object
        bool Tracked = false;
        std::function<F> Call;

        bool IsAlive() const { return !Tracked || ObjectRegistry::IsAlive(Owner); }
    };
    using List = std::vector<Entry>;

    void Add(Entry entry) {
        auto next = Copy();
        next->push_back(std::move(entry));
        _entries = std::move(next);
    }

    // A callable owned by a target (which may be null), named by the id it returns.
    template <class T, class Fn> ListenerId AddCallable(T* target, Fn&& call) {
        ListenerId id{NextListenerId()};
        Entry entry;
        entry.Key = ListenerKey::Of(target, id.Value);
        entry.Owner = OwnerIdOf(target);
        entry.Tracked = std::is_base_of_v<Object, T> && target != nullptr;
        entry.Call = std::forward<Fn>(call);
        _ids.push_back({id, entry.Key});
        Add(std::move(entry));
        return id;
    }

    bool RemoveCallable(ListenerId id) {
        for (auto it = _ids.begin(); it != _ids.end(); ++it) {
            if (it->first == id) {
                auto key = it->second;
                _ids.erase(it);
                return Remove(key);
            }
        }
        return false;
    }

    bool Remove(const ListenerKey& key) {
        auto next = Copy();
        for (auto it = next->rbegin(); it != next->rend(); ++it) {
            if (it->Key == key) {
                next->erase(std::next(it).base());
                _entries = std::move(next);
                return true;
            }
        }
        return false;
    }

    void RemoveTarget(const void* target) {
        auto next = Copy();
        std::erase_if(*next, [&](const Entry& e) { return e.Key.Target == target; });
        _entries = std::move(next);
    }

    void Clear() {
        _entries.reset();
        _ids.clear();
    }

    std::shared_ptr<const List> Snapshot() const { return _entries; }

    int Count() const {
        int count = 0;
        if (_entries)
            for (const auto& e : *_entries)
                count += e.IsAlive() ? 1 : 0;
        return count;
    }

    bool Contains(const ListenerKey& key) const {
        if (!_entries) return false;
        for (const auto& e : *_entries)
            if (e.Key == key && e.IsAlive()) return true;
        return false;
    }

private:
    std::shared_ptr<List> Copy() const {
        auto next = std::make_shared<List>();
        if (_entries) {
            next->reserve(_entries->size() + 1);
            for (const auto& e : *_entries)
                if (e.IsAlive()) next->push_back(e);
        }
        return next;
    }

    std::shared_ptr<const List> _entries;
    std::vector<std::pair<ListenerId, ListenerKey>> _ids;
};

template <class F, class T, class M> typename ListenerStore<F>::Entry MakeMethodEntry(T* target, M method) {
    typename ListenerStore<F>::Entry entry;
    entry.Key = ListenerKey::Of(target, method);
    entry.Owner = OwnerIdOf(target);
    entry.Tracked = std::is_base_of_v<Object, T> && target != nullptr;
    entry.Call = [target, method](auto&&... args) {
        return std::invoke(method, target, std::forward<decltype(args)>(args)...);
    };
    return entry;
}

} // namespace detail
} // namespace engine
