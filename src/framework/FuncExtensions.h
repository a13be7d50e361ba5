#pragma once
// Questions put to a function value that holds several callbacks (any range of callables, such as a
// std::vector<std::function<bool(int)>>), each called with the same arguments in the order they were
// added. An absent function (null) has no callbacks: its sequence is empty and both tests are true.
#include "framework/InvokeEachSequence.h"

#include <functional>
#include <type_traits>
#include <utility>

namespace Framework::Utility {

class FuncExtensions {
public:
    FuncExtensions() = delete;

    template <class Callbacks, class... Args>
    static InvokeEachSequence<Callbacks, std::decay_t<Args>...> InvokeEach(const Callbacks* func,
                                                                           Args&&... args) {
        return {func, std::forward<Args>(args)...};
    }

    // False at the first callback answering false, without calling the rest.
    template <class Callbacks, class... Args>
    static bool AllTrue(const Callbacks* func, const Args&... args) {
        if (!func) return true;
        for (const auto& callback : *func)
            if (!std::invoke(callback, args...)) return false;
        return true;
    }

    // False at the first callback answering true, without calling the rest.
    template <class Callbacks, class... Args>
    static bool AllFalse(const Callbacks* func, const Args&... args) {
        if (!func) return true;
        for (const auto& callback : *func)
            if (std::invoke(callback, args...)) return false;
        return true;
    }
};

} // namespace Framework::Utility
