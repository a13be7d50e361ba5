#pragma once
// A curve through keyframes, the way editor data describes particle fades and custom eases. Between two
// keys the curve is a cubic Hermite segment built from the keys' values and tangents; before the first key
// and after the last it holds their values. Keys are kept sorted by time; an empty curve is 0 everywhere.
#include <vector>

namespace engine {

struct Keyframe {
    float Time = 0.0f;
    float Value = 0.0f;
    // Slopes (value per unit of time) arriving at and leaving the key.
    float InTangent = 0.0f;
    float OutTangent = 0.0f;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (timeStart, valueStart) to (timeEnd, valueEnd).
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);
    // An S-shaped curve with flat ends.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

    void AddKey(Keyframe key);
    float Evaluate(float time) const;

    const std::vector<Keyframe>& Keys() const { return _keys; }
    bool Empty() const { return _keys.empty(); }
    // The time of the first and last key (0 for an empty curve).
    float StartTime() const;
    float EndTime() const;

private:
    std::vector<Keyframe> _keys;
};

} // namespace engine
