#pragma once
// Names and values of an enumeration, where C++ cannot list them: the enumeration lists them once, in a
// function EnumEntries found next to it, and EnumHelpers keeps them sorted by value (as the unsigned
// underlying number, the platform's enumeration order):
//
//   enum class Currency { Shuffles = 0, Hints = 1 };
//   constexpr auto EnumEntries(Currency) {
//       return std::array{std::pair{Currency::Shuffles, std::string_view("Shuffles")},
//                         std::pair{Currency::Hints, std::string_view("Hints")}};
//   }
#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Framework::Utility {

template <class TTarget> class EnumHelpers {
public:
    EnumHelpers() = delete;

    static const std::vector<std::string>& Names() { return Cache().Names; }
    static const std::vector<TTarget>& Values() { return Cache().Values; }
    static inline const std::equal_to<TTarget> Comparer{};

    // The name at the first value equal to target; otherwise the value's number as text.
    static std::string GetName(TTarget target) {
        const auto& cache = Cache();
        for (std::size_t i = 0; i < cache.Values.size(); ++i)
            if (Comparer(cache.Values[i], target)) return cache.Names[i];
        return std::to_string(static_cast<long long>(static_cast<std::underlying_type_t<TTarget>>(target)));
    }

    // The value at the first name equal to value (exact, case-sensitive); false with the default value
    // when there is none.
    static bool TryParse(std::string_view value, TTarget& target) {
        const auto& cache = Cache();
        for (std::size_t i = 0; i < cache.Names.size(); ++i) {
            if (cache.Names[i] == value) {
                target = cache.Values[i];
                return true;
            }
        }
        target = TTarget{};
        return false;
    }

private:
    struct Entries {
        std::vector<std::string> Names;
        std::vector<TTarget> Values;
    };

    static const Entries& Cache() {
        static const Entries entries = [] {
            using Unsigned = std::make_unsigned_t<std::underlying_type_t<TTarget>>;
            auto listed = EnumEntries(TTarget{});
            std::vector<std::pair<TTarget, std::string_view>> sorted(listed.begin(), listed.end());
            std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
                return static_cast<Unsigned>(a.first) < static_cast<Unsigned>(b.first);
            });
            Entries made;
            for (const auto& [value, name] : sorted) {
                made.Values.push_back(value);
                made.Names.emplace_back(name);
            }
            return made;
        }();
        return entries;
    }
};

} // namespace Framework::Utility
