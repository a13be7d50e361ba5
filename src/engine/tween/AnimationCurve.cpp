/*
 * Builds keyframe curves and samples them. The constructor and AddKey both keep the keys in time
 * order, which Evaluate relies on to find its segment by binary search.
 */
#include "engine/tween/AnimationCurve.h"

#include <algorithm>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {
    // The stable sort leaves keys of equal time in the order given, and AddKey likewise inserts
    // after its equals. Two keys at one time form a step, so their order matters.
    std::stable_sort(_keys.begin(), _keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.Time < b.Time; });
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    // Tangents equal to the slope make the cubic a straight line. Equal times get slope 0 instead
    // of a division by zero.
    float slope = timeEnd != timeStart ? (valueEnd - valueStart) / (timeEnd - timeStart) : 0.0f;
    return AnimationCurve({{timeStart, valueStart, slope, slope}, {timeEnd, valueEnd, slope, slope}});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return AnimationCurve({{timeStart, value, 0.0f, 0.0f}, {timeEnd, value, 0.0f, 0.0f}});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    return AnimationCurve({{timeStart, valueStart, 0.0f, 0.0f}, {timeEnd, valueEnd, 0.0f, 0.0f}});
}

void AnimationCurve::AddKey(Keyframe key) {
    auto at = std::upper_bound(_keys.begin(), _keys.end(), key.Time,
                               [](float time, const Keyframe& k) { return time < k.Time; });
    _keys.insert(at, key);
}

float AnimationCurve::StartTime() const {
    return _keys.empty() ? 0.0f : _keys.front().Time;
}
float AnimationCurve::EndTime() const {
    return _keys.empty() ? 0.0f : _keys.back().Time;
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) {
        return 0.0f;
    }
    if (time <= _keys.front().Time) {
        return _keys.front().Value;
    }
    if (time >= _keys.back().Time) {
        return _keys.back().Value;
    }
    // A finite time gets here only between the first and last keys, so both neighbours exist. On
    // an inner step the search passes all equal keys, and the last of them gives the value.
    auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.Time; });
    const Keyframe& k1 = *next;
    const Keyframe& k0 = *(next - 1);
    float span = k1.Time - k0.Time;
    if (span <= 0.0f) {
        return k1.Value;
    }
    float u = (time - k0.Time) / span;
    float u2 = u * u;
    float u3 = u2 * u;
    float h00 = 2.0f * u3 - 3.0f * u2 + 1.0f;
    float h10 = u3 - 2.0f * u2 + u;
    float h01 = -2.0f * u3 + 3.0f * u2;
    float h11 = u3 - u2;
    // Tangents are slopes per unit of time while u runs from 0 to 1, hence the factor span. For
    // Linear(0, 0, 2, 4) at time 1, u is 0.5 and the slope 2: 0 + 0.5 + 2 - 0.5 = 2.
    return h00 * k0.Value + h10 * k0.OutTangent * span + h01 * k1.Value + h11 * k1.InTangent * span;
}

} // namespace engine
