#pragma once
// When two values of a shared value count as equal, which decides whether an assignment notifies: exact
// for bools, integers, spans and vectors; floats as numbers, so 0.0 equals -0.0 and NaN equals NaN; texts
// character by character; scene-object handles when they name the same object.
#include <cmath>
#include <type_traits>

namespace Framework::Utility {

template <class T> struct ValueEquality {
    static bool Equal(const T& a, const T& b) {
        if constexpr (std::is_floating_point_v<T>) {
            return a == b || (std::isnan(a) && std::isnan(b));
        } else {
            return a == b;
        }
    }
};

} // namespace Framework::Utility
