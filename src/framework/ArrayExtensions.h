#pragma once
// Copy-on-change helpers on arrays (std::vector here): each returns a new array and leaves its input
// alone, except RemoveAt, which first shifts the input's elements as the original helper does. Insert
// is a real insertion.
#include "engine/math/Random.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace Framework::Utility {

class ArrayExtensions {
public:
    ArrayExtensions() = delete;

    // A copy with toAdd appended (2D points for the connection lines among others).
    template <class T> static std::vector<T> Add(const std::vector<T>& arr, const T& toAdd) {
        std::vector<T> copy;
        copy.reserve(arr.size() + 1);
        copy.assign(arr.begin(), arr.end());
        copy.push_back(toAdd);
        return copy;
    }

    template <class T>
    static std::vector<T> AddRange(const std::vector<T>& arr, const std::vector<T>& toAdd) {
        std::vector<T> copy;
        copy.reserve(arr.size() + toAdd.size());
        copy.assign(arr.begin(), arr.end());
        copy.insert(copy.end(), toAdd.begin(), toAdd.end());
        return copy;
    }

    // Shifts the elements after index one place left inside arr itself (its last slot keeps its old
    // value), then returns a copy of its first length - 1 elements. Throws std::out_of_range "index".
    template <class T> static std::vector<T> RemoveAt(std::vector<T>& arr, int index) {
        if (index < 0 || static_cast<std::size_t>(index) >= arr.size()) throw std::out_of_range("index");
        std::copy(arr.begin() + index + 1, arr.end(), arr.begin() + index);
        return std::vector<T>(arr.begin(), arr.end() - 1);
    }

    // A copy one element longer with toAdd at index and the elements from index on moved one place up;
    // an index outside the array appends toAdd.
    template <class T> static std::vector<T> Insert(const std::vector<T>& arr, const T& toAdd, int index) {
        if (index < 0 || static_cast<std::size_t>(index) > arr.size()) return Add(arr, toAdd);
        std::vector<T> copy;
        copy.reserve(arr.size() + 1);
        copy.assign(arr.begin(), arr.begin() + index);
        copy.push_back(toAdd);
        copy.insert(copy.end(), arr.begin() + index, arr.end());
        return copy;
    }

    // An element at k uniform in [0, length), taking the next index (wrapping to 0) when k is
    // indexToIgnore; a one-element array gives its element regardless. Throws std::out_of_range "arr"
    // when empty.
    template <class T>
    static const T& GetRandomElement(const std::vector<T>& arr, int& randomIndex, int indexToIgnore = -1) {
        if (arr.empty()) throw std::out_of_range("arr");
        const auto length = static_cast<int>(arr.size());
        int k = engine::Random::Range(0, length);
        if (k == indexToIgnore) k = (k + 1) % length;
        randomIndex = k;
        return arr[static_cast<std::size_t>(k)];
    }
};

} // namespace Framework::Utility
