#pragma once
// A listener list: callbacks without a result, called in the order they were added and identified by
// (target, handler). See ListenerStore for the rules on duplicates, removal and changes during a call.
#include "engine/core/ListenerStore.h"

namespace engine {

template <class... Args> class Event {
public:
    using Store = detail::ListenerStore<void(Args...)>;

    // A method of a target object: `OnChanged.Add(this, &Display::Refresh)`.
    template <class T, class M>
    requires std::is_member_function_pointer_v<M>
    void Add(T* target, M method) { _store.Add(detail::MakeMethodEntry<void(Args...)>(target, method)); }
    template <class T, class M>
    requires std::is_member_function_pointer_v<M>
    bool Remove(T* target, M method) { return _store.Remove(detail::ListenerKey::Of(target, method)); }
    template <class T, class M>
    requires std::is_member_function_pointer_v<M>
    bool Contains(T* target, M method) const {
        return _store.Contains(detail::ListenerKey::Of(target, method));
    }

    // A callable owned by a target (which may be null); the id removes it again.
    template <class T, class Fn>
    requires std::is_invocable_v<Fn, Args...> ListenerId Add(T* target, Fn&& call) {
        return _store.AddCallable(target, std::forward<Fn>(call));
    }
    template <class Fn>
    requires std::is_invocable_v<Fn, Args...> ListenerId Add(Fn&& call) {
        return Add(static_cast<Object*>(nullptr), std::forward<Fn>(call));
    }
    bool Remove(ListenerId id) { return _store.RemoveCallable(id); }

    // Removes every entry whose target is this object.
    void RemoveAll(const void* target) { _store.RemoveTarget(target); }
    void Clear() { _store.Clear(); }

    void Invoke(Args... args) const {
        auto snapshot = _store.Snapshot();
        if (!snapshot) return;
        for (const auto& entry : *snapshot)
            if (entry.IsAlive()) entry.Call(args...);
    }

    int Count() const { return _store.Count(); }
    bool Empty() const { return Count() == 0; }

private:
    Store _store;
};

} // namespace engine
