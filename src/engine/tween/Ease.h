#pragma once
// The standard ease curves of the tween library, by their usual names. An ease maps the normalised time of
// a tween (0 at its start, 1 at its end) to the fraction of the way travelled: every ease gives 0 at 0 and
// 1 at 1; Back and Elastic go beyond 0..1 in between. A custom curve is any function of the same shape
// (see TweenControls::SetEase).
#include <functional>
#include <optional>
#include <string_view>

namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// A user ease: normalised time in, fraction of the way out.
using EaseFunction = std::function<float(float)>;

// The Back eases' usual overshoot and the Elastic eases' usual amplitude.
inline constexpr float DefaultEaseOvershoot = 1.70158f;
inline constexpr float DefaultEaseAmplitude = 1.0f;
// Elastic eases' period as a fraction of the tween's duration; 0 picks the usual 0.3 (0.45 for InOut).
inline constexpr float DefaultEasePeriod = 0.0f;

// The usual value of the one shape parameter an ease has: overshoot for Back, amplitude for Elastic.
float StandardEaseParameter(Ease ease);

// With the usual shape parameters. `t` is clamped to 0..1.
float EvaluateEase(Ease ease, float t);
// `overshootOrAmplitude` is the overshoot of the Back eases and the amplitude of the Elastic ones (an
// amplitude below 1 counts as 1); `period` is used by the Elastic eases only.
float EvaluateEase(Ease ease, float t, float overshootOrAmplitude, float period = DefaultEasePeriod);

// "OutQuad" and so on, as data assets write them.
std::string_view EaseName(Ease ease);
std::optional<Ease> ParseEase(std::string_view name);

} // namespace engine
