#pragma once
// A hook: callbacks with a result. Every attached callback is called in order and the last one's answer
// counts; Invoke tells "nobody attached" apart by returning no value.
#include "engine/core/ListenerStore.h"

#include <optional>

namespace engine {

template <class Signature> class Hook;

template <class R, class... Args> class Hook<R(Args...)> {
public:
    using Store = detail::ListenerStore<R(Args...)>;

    template <class T, class M>
    requires std::is_member_function_pointer_v<M>
    void Add(T* target, M method) { _store.Add(detail::MakeMethodEntry<R(Args...)>(target, method)); }
    template <class T, class M>
    requires std::is_member_function_pointer_v<M>
    bool Remove(T* target, M method) { return _store.Remove(detail::ListenerKey::Of(target, method)); }

    template <class T, class Fn>
    requires std::is_invocable_r_v<R, Fn, Args...> ListenerId Add(T* target, Fn&& call) {
        return _store.AddCallable(target, std::forward<Fn>(call));
    }
    template <class Fn>
    requires std::is_invocable_r_v<R, Fn, Args...> ListenerId Add(Fn&& call) {
        return Add(static_cast<Object*>(nullptr), std::forward<Fn>(call));
    }
    bool Remove(ListenerId id) { return _store.RemoveCallable(id); }
    void Clear() { _store.Clear(); }

    bool HasListeners() const { return _store.Count() > 0; }

    std::optional<R> Invoke(Args... args) const {
        std::optional<R> answer;
        auto snapshot = _store.Snapshot();
        if (!snapshot) return answer;
        for (const auto& entry : *snapshot)
            if (entry.IsAlive()) answer = entry.Call(args...);
        return answer;
    }

private:
    Store _store;
};

} // namespace engine
