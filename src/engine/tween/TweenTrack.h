#pragma once
// The value a tweener animates: how to read and write it, the end (or punch) it was given, and the start,
// end and change captured when it begins playing. One alternative per value type the library animates;
// `std::monostate` is a tweener that only keeps time (delayed calls).
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <functional>
#include <variant>

namespace engine {

template <class T> struct TweenTrack {
    std::function<T()> Getter;
    std::function<void(T)> Setter;
    T Target{};    // the end value given at creation, or the punch of a punch tween
    T FromValue{}; // the explicit start of a FromValue tween
    T Start{};
    T End{};
    T Change{};
};

using TweenTrackVariant = std::variant<std::monostate, TweenTrack<float>, TweenTrack<Vector2>,
                                       TweenTrack<Vector3>, TweenTrack<Color>>;

} // namespace engine
