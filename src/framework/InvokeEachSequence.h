#pragma once
// The results of a function value's callbacks (see FuncExtensions::InvokeEach), computed as the walk
// reaches them: a callback runs only when the sequence is advanced to it (begin() reaches the first), and
// once. The arguments are kept by value, so the sequence may outlive the call that made it.
#include <cstddef>
#include <functional>
#include <iterator>
#include <optional>
#include <ranges>
#include <tuple>
#include <type_traits>

namespace Framework::Utility {

template <class Callbacks, class... Args> class InvokeEachSequence {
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
            _current.emplace(
                std::apply([&](const auto&... a) { return std::invoke(callback, a...); }, _owner->_args));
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

} // namespace Framework::Utility
