#pragma once
// Questions put to a function value that holds several callbacks (any range of callables, such as a
// std::vector<std::function<bool(int)>>), each called with the same arguments in the order they were
// added. An absent function (null) has no callbacks: its sequence is empty and both tests are true.
#include <cstddef>
#include <functional>
#include <iterator>
#include <optional>
#include <ranges>
#include <tuple>
#include <type_traits>

namespace Framework::Utility {

// The results of a function's callbacks, computed as the walk reaches them: a callback runs only when the
// sequence is advanced to it (begin() reaches the first), once.
template <class Callbacks, class... Args>
class InvokeEachSequence {
public:
    using Callback = std::ranges::range_value_t<const Callbacks>;
    using Result = std::invoke_result_t<const Callback&, const Args&...>;

    InvokeEachSequence(const Callbacks* func, Args... args) : _func(func), _args(std::move(args)...) {}

    class Iterator {
    public:
        using value_type = Result;
        using difference_type = std::ptrdiff_t;

        Iterator() = default;
        explicit Iterator(const InvokeEachSequence* owner) : _owner(owner) { Advance(); }
        const Result& operator*() const { return *_current; }
        Iterator& operator++() {
            ++_index;
            Advance();
            return *this;
        }
        void operator++(int) { ++*this; }
        bool operator==(std::default_sentinel_t) const { return !_current; }

    private:
        void Advance() {
            _current.reset();
            if (!_owner || !_owner->_func || _index >= std::ranges::size(*_owner->_func)) return;
            const auto& callback = std::ranges::begin(*_owner->_func)[_index];
            _current.emplace(std::apply([&](const auto&... a) { return std::invoke(callback, a...); }, _owner->_args));
        }

        const InvokeEachSequence* _owner = nullptr;
        std::size_t _index = 0;
        std::optional<Result> _current;
    };

    Iterator begin() const { return Iterator(this); }
    std::default_sentinel_t end() const { return {}; }

private:
    const Callbacks* _func;
    std::tuple<Args...> _args;
};

class FuncExtensions {
public:
    FuncExtensions() = delete;

    template <class Callbacks, class... Args>
    static InvokeEachSequence<Callbacks, std::decay_t<Args>...> InvokeEach(const Callbacks* func, Args&&... args) {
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
