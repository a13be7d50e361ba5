#pragma once
// Helpers on lists: the uniform in-place shuffle that lays out boards, a random choice, searches for the
// run of equal elements in a sorted list, and the difference between two lists.
// The unseeded shuffle and the random choice draw from the engine's one random source, so a seeded run
// (--seed, or a test) repeats every board; the seeded shuffle uses a generator of its own.
#include "engine/math/Random.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <random>
#include <ranges>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Framework::Utility {

class ListExtensions {
public:
    ListExtensions() = delete;

    // For n from the count down to 2: k uniform in [0, n), swap the elements at k and n - 1. A list of
    // 0 or 1 elements draws nothing.
    template <std::ranges::random_access_range List> static void Shuffle(List&& list) {
        Walk(list, [](int n) { return engine::Random::Range(0, n); });
    }
    // The same walk with a new generator seeded with seed: one seed always gives the same order.
    template <std::ranges::random_access_range List> static void Shuffle(List&& list, int seed) {
        std::mt19937 generator(static_cast<std::uint32_t>(seed));
        Walk(list, [&generator](int n) { return std::uniform_int_distribution<int>(0, n - 1)(generator); });
    }

    // A uniformly chosen element. Throws std::out_of_range "List size is 0, cant randomize!!" when empty.
    template <std::ranges::random_access_range List> static decltype(auto) GetRandomItem(const List& list) {
        const auto count = static_cast<int>(std::ranges::size(list));
        if (count == 0) throw std::out_of_range("List size is 0, cant randomize!!");
        return std::ranges::begin(list)[engine::Random::Range(0, count)];
    }

    // Every element comparing equal to element in a list sorted by comparer (comparer(a, b) < 0, == 0 or
    // > 0): the one the binary search finds, then the equal ones below it downwards, then those above it
    // upwards. Empty when there is none.
    template <class T, class Comparer>
    static std::vector<T> BinarySearchRange(const std::vector<T>& list, const T& element, Comparer comparer) {
        std::vector<T> found;
        const long at = BinarySearch(list, element, comparer);
        if (at < 0) return found;
        found.push_back(list[static_cast<std::size_t>(at)]);
        for (long i = at - 1; i >= 0 && comparer(list[static_cast<std::size_t>(i)], element) == 0; --i)
            found.push_back(list[static_cast<std::size_t>(i)]);
        for (auto i = static_cast<std::size_t>(at) + 1; i < list.size() && comparer(list[i], element) == 0;
             ++i)
            found.push_back(list[i]);
        return found;
    }

    // Removes the elements of element's equal run that shouldRemove accepts (all of them without it),
    // walking the run upwards; with breakAtFirst only the first accepted one.
    template <class T, class Comparer>
    static void BinarySearchRemove(std::vector<T>& list, const T& element, Comparer comparer,
                                   const std::function<bool(const T&)>& shouldRemove, bool breakAtFirst) {
        const long at = BinarySearch(list, element, comparer);
        if (at < 0) return;
        auto low = static_cast<std::size_t>(at);
        auto high = low; // inclusive
        while (low > 0 && comparer(list[low - 1], element) == 0)
            --low;
        while (high + 1 < list.size() && comparer(list[high + 1], element) == 0)
            ++high;
        for (auto i = low; i <= high && i < list.size();) {
            if (shouldRemove && !shouldRemove(list[i])) {
                ++i;
                continue;
            }
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            if (breakAtFirst || high == 0) return;
            --high;
        }
    }

    // (added, removed): the elements of modified that equal none of original, in order with duplicates,
    // and the elements of original that equal none of modified.
    template <class T>
    static std::pair<std::vector<T>, std::vector<T>> DiffList(const std::vector<T>& original,
                                                              const std::vector<T>& modified) {
        std::pair<std::vector<T>, std::vector<T>> diff;
        for (const auto& item : modified)
            if (std::find(original.begin(), original.end(), item) == original.end())
                diff.first.push_back(item);
        for (const auto& item : original)
            if (std::find(modified.begin(), modified.end(), item) == modified.end())
                diff.second.push_back(item);
        return diff;
    }

private:
    template <class List, class Draw> static void Walk(List& list, Draw draw) {
        auto first = std::ranges::begin(list);
        for (auto n = static_cast<int>(std::ranges::size(list)); n > 1; --n) {
            const int k = draw(n);
            std::ranges::iter_swap(first + k, first + (n - 1));
        }
    }

    // The platform's binary search: the index of an equal element, or -1.
    template <class T, class Comparer>
    static long BinarySearch(const std::vector<T>& list, const T& element, Comparer& comparer) {
        long lo = 0;
        long hi = static_cast<long>(list.size()) - 1;
        while (lo <= hi) {
            const long i = lo + ((hi - lo) >> 1);
            const auto order = comparer(list[static_cast<std::size_t>(i)], element);
            if (order == 0) return i;
            if (order < 0) {
                lo = i + 1;
            } else {
                hi = i - 1;
            }
        }
        return -1;
    }
};

} // namespace Framework::Utility
