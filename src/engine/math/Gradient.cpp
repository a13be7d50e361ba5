/*
 * Turns a time into a colour by sampling two independent key lists, colour and alpha, which the
 * constructor sorts once so each lookup can scan forward.
 */
#include "engine/math/Gradient.h"

#include <algorithm>

namespace engine {

namespace {

// The blend of the two keys around `time`, held beyond the ends.
template <class Key, class Value, class Get>
Value Sample(const std::vector<Key>& keys, float time, Value fallback, Get get) {
    if (keys.empty()) {
        return fallback;
    }
    if (time <= keys.front().Time) {
        return get(keys.front());
    }
    for (std::size_t i = 1; i < keys.size(); ++i) {
        // Sorted keys make this the first one at or after `time`, so the previous key lies
        // strictly before it.
        if (time <= keys[i].Time) {
            const float span = keys[i].Time - keys[i - 1].Time;
            // Keys at 0.2 and 0.6 sampled at 0.3 give t = 0.1 / 0.4 = 0.25.
            const float t = span > 0 ? (time - keys[i - 1].Time) / span : 1.0f;
            return get(keys[i - 1]) + (get(keys[i]) - get(keys[i - 1])) * t;
        }
    }
    return get(keys.back());
}

// Stable, so keys sharing a time keep their given order and form a hard step: the first applies at
// that time, the last starts the next blend.
template <class Key> void SortByTime(std::vector<Key>& keys) {
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.Time < b.Time; });
}

} // namespace

Gradient::Gradient() : Gradient({{Color::White(), 0}, {Color::White(), 1}}, {{1, 0}, {1, 1}}) {}

Gradient::Gradient(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas)
    : _colors(std::move(colors)), _alphas(std::move(alphas)) {
    SortByTime(_colors);
    SortByTime(_alphas);
}

Color Gradient::Evaluate(float time) const {
    time = std::clamp(time, 0.0f, 1.0f);
    Color rgb = Sample(_colors, time, Color::White(), [](const GradientColorKey& k) { return k.Value; });
    float alpha = Sample(_alphas, time, 1.0f, [](const GradientAlphaKey& k) { return k.Alpha; });
    return rgb.WithAlpha(alpha);
}

} // namespace engine
