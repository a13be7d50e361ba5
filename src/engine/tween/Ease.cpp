/*
 * Maps a tween's time to its progress with one formula per ease, keeping nothing between calls.
 * EvaluateEase clamps the time, then switches on the ease and hands the longer shapes to the
 * helpers above it. Out curves are mostly written as In curves mirrored in time and value, and
 * InOut curves join two half-size pieces at 0.5. The name functions convert through the position
 * in the enum.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float Pi = std::numbers::pi_v<float>;
constexpr float TwoPi = 2.0f * Pi;

// Four parabolas, each centred on its own low point. Since k is d squared, the first reaches 1 at
// t = 1/d; the others dip to 0.75, 0.9375 and 0.984375 and return to 1 where they meet. Changing
// one constant alone breaks these joins.
float OutBounce(float t) {
    constexpr float k = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) {
        return k * t * t;
    }
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return k * t * t + 0.984375f;
}

float InBounce(float t) {
    return 1.0f - OutBounce(1.0f - t);
}

// The phase shift that makes an elastic wave of amplitude `a` start from 0.
struct ElasticShape {
    float amplitude;
    float period;
    float shift;
};

ElasticShape Elastic(float amplitude, float period, float defaultPeriod) {
    // A period of zero or less takes the default, which also keeps the callers from dividing by
    // zero.
    float p = period > 0.0f ? period : defaultPeriod;
    if (amplitude <= 1.0f) {
        return {1.0f, p, p / 4.0f}; // asin(1) = pi / 2
    }
    // Solves amplitude * sin(shift * 2 pi / p) = 1, so the wave exactly cancels the 1 in the Out
    // formula at time 0. Amplitude 2 with period 0.3 gives asin(0.5) = pi / 6 and a shift of
    // 0.025. Below 1 the arcsine would have no answer, hence the branch above.
    return {amplitude, p, p / TwoPi * std::asin(1.0f / amplitude)};
}

float InElastic(float t, float amplitude, float period) {
    // The decay is still 2^-10 at the start, not zero, so the formula alone would begin slightly
    // off 0.
    if (t <= 0.0f) {
        return 0.0f;
    }
    if (t >= 1.0f) {
        return 1.0f;
    }
    auto e = Elastic(amplitude, period, 0.3f);
    t -= 1.0f;
    return -(e.amplitude * std::exp2(10.0f * t) * std::sin((t - e.shift) * TwoPi / e.period));
}

float OutElastic(float t, float amplitude, float period) {
    if (t <= 0.0f) {
        return 0.0f;
    }
    // Here the leftover wave is at the end, so 1 is returned exactly.
    if (t >= 1.0f) {
        return 1.0f;
    }
    auto e = Elastic(amplitude, period, 0.3f);
    return e.amplitude * std::exp2(-10.0f * t) * std::sin((t - e.shift) * TwoPi / e.period) + 1.0f;
}

float InOutElastic(float t, float amplitude, float period) {
    if (t <= 0.0f) {
        return 0.0f;
    }
    if (t >= 1.0f) {
        return 1.0f;
    }
    auto e = Elastic(amplitude, period, 0.45f);
    // Time now runs from -1 to 1, and the sign picks the half. At 0 the wave is -1, so both halves
    // give 0.5 and join without a jump.
    t = t * 2.0f - 1.0f;
    float wave = e.amplitude * std::sin((t - e.shift) * TwoPi / e.period);
    if (t < 0.0f) {
        return -0.5f * std::exp2(10.0f * t) * wave;
    }
    return 0.5f * std::exp2(-10.0f * t) * wave + 1.0f;
}

float InOutBack(float t, float s) {
    // Each half is drawn at half height, so the overshoot is enlarged to compensate: 1.70158
    // becomes about 2.595, and the curve still goes about 10% beyond its ends.
    s *= 1.525f;
    t *= 2.0f;
    if (t < 1.0f) {
        return 0.5f * (t * t * ((s + 1.0f) * t - s));
    }
    t -= 2.0f;
    return 0.5f * (t * t * ((s + 1.0f) * t + s) + 2.0f);
}

// The second half is the first turned about the middle: with power 3, t = 0.25 gives 0.0625 and t
// = 0.75 gives 0.9375.
float InOutPower(float t, float power) {
    if (t < 0.5f) {
        return 0.5f * std::pow(2.0f * t, power);
    }
    return 1.0f - 0.5f * std::pow(2.0f - 2.0f * t, power);
}

// The order must match the enum, because EaseName and ParseEase cast between index and value. A
// new ease needs its name at the same position and a larger array size.
constexpr std::array<std::string_view, 31> Names = {
    "Linear",    "InSine",     "OutSine",     "InOutSine",    "InQuad",    "OutQuad",    "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic",  "InQuart",      "OutQuart",  "InOutQuart", "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",      "OutExpo",      "InOutExpo", "InCirc",     "OutCirc",
    "InOutCirc", "InElastic",  "OutElastic",  "InOutElastic", "InBack",    "OutBack",    "InOutBack",
    "InBounce",  "OutBounce",  "InOutBounce",
};

} // namespace

float StandardEaseParameter(Ease ease) {
    bool elastic = ease == Ease::InElastic || ease == Ease::OutElastic || ease == Ease::InOutElastic;
    // Eases without a shape parameter get the overshoot too, and ignore it.
    return elastic ? DefaultEaseAmplitude : DefaultEaseOvershoot;
}

float EvaluateEase(Ease ease, float t) {
    return EvaluateEase(ease, t, StandardEaseParameter(ease));
}

float EvaluateEase(Ease ease, float t, float s, float period) {
    // Besides fixing the ends, the clamp keeps the square roots of the Circ eases from going
    // negative.
    t = std::clamp(t, 0.0f, 1.0f);
    float u = 1.0f - t;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1.0f - std::cos(t * Pi / 2.0f);
    case Ease::OutSine:
        return std::sin(t * Pi / 2.0f);
    case Ease::InOutSine:
        return -0.5f * (std::cos(Pi * t) - 1.0f);
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return 1.0f - u * u;
    case Ease::InOutQuad:
        return InOutPower(t, 2.0f);
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic:
        return 1.0f - u * u * u;
    case Ease::InOutCubic:
        return InOutPower(t, 3.0f);
    case Ease::InQuart:
        return t * t * t * t;
    case Ease::OutQuart:
        return 1.0f - u * u * u * u;
    case Ease::InOutQuart:
        return InOutPower(t, 4.0f);
    case Ease::InQuint:
        return t * t * t * t * t;
    case Ease::OutQuint:
        return 1.0f - u * u * u * u * u;
    case Ease::InOutQuint:
        return InOutPower(t, 5.0f);
    case Ease::InExpo:
        // 2^-10 is about 0.001, so the start is set to 0 by hand; OutExpo does the same for its
        // end.
        return t <= 0.0f ? 0.0f : std::exp2(10.0f * (t - 1.0f));
    case Ease::OutExpo:
        return t >= 1.0f ? 1.0f : 1.0f - std::exp2(-10.0f * t);
    case Ease::InOutExpo:
        if (t <= 0.0f || t >= 1.0f) {
            // After the clamp t is exactly 0 or 1 here, which is also the result.
            return t;
        }
        if (t < 0.5f) {
            return 0.5f * std::exp2(20.0f * t - 10.0f);
        }
        return 1.0f - 0.5f * std::exp2(-20.0f * t + 10.0f);
    case Ease::InCirc:
        return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc:
        return std::sqrt(1.0f - u * u);
    case Ease::InOutCirc:
        if (t < 0.5f) {
            return 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * t * t));
        }
        return 0.5f * (std::sqrt(1.0f - (2.0f * t - 2.0f) * (2.0f * t - 2.0f)) + 1.0f);
    case Ease::InElastic:
        return InElastic(t, s, period);
    case Ease::OutElastic:
        return OutElastic(t, s, period);
    case Ease::InOutElastic:
        return InOutElastic(t, s, period);
    case Ease::InBack:
        return t * t * ((s + 1.0f) * t - s);
    case Ease::OutBack:
        // With the default overshoot, t = 0.5 gives 1 - 0.25 * (1.35079 - 1.70158), about 1.088,
        // already past the target.
        return 1.0f - u * u * ((s + 1.0f) * u - s);
    case Ease::InOutBack:
        return InOutBack(t, s);
    case Ease::InBounce:
        return InBounce(t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        return t < 0.5f ? 0.5f * InBounce(2.0f * t) : 0.5f * OutBounce(2.0f * t - 1.0f) + 0.5f;
    }
    // Every named ease returns above, so only a value cast from outside the enum gets here, and it
    // acts as Linear.
    return t;
}

std::string_view EaseName(Ease ease) {
    // A negative value turns into a huge index, so the one bounds check covers both sides.
    auto index = static_cast<std::size_t>(ease);
    return index < Names.size() ? Names[index] : std::string_view("Linear");
}

std::optional<Ease> ParseEase(std::string_view name) {
    for (std::size_t i = 0; i < Names.size(); ++i) {
        // The match is exact, including case; an unknown name gives nothing, leaving the fallback
        // to the caller.
        if (Names[i] == name) {
            return static_cast<Ease>(i);
        }
    }
    return std::nullopt;
}

} // namespace engine
