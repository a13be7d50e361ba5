/*
 * Checks the easing functions and the keyed animation curve against numbers worked out from their
 * formulas. A table drives one test through chosen points, a second walks the enum for end points,
 * clamping and the round trip through names, and a third varies the optional shape arguments. The
 * curve test looks between the keys, beyond them and at a curve without keys. Most comparisons
 * allow a small tolerance, since sines and powers do not come out exact in float.
 */
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

using engine::AnimationCurve;
using engine::Ease;
using engine::EvaluateEase;

namespace {

// One table row: a curve, a time within 0..1 and the value expected there.
struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

// Expected values worked out by hand from the standard formulas (overshoot 1.70158, elastic amplitude 1
// and period 0.3 or 0.45 for InOut).
const EaseCase KnownPoints[] = {
    {Ease::Linear, 0.25f, 0.25f},
    {Ease::InSine, 0.5f, 0.29289322f},
    {Ease::OutSine, 0.5f, 0.70710678f},
    {Ease::InOutSine, 0.25f, 0.14644661f},
    {Ease::InQuad, 0.5f, 0.25f},
    {Ease::OutQuad, 0.5f, 0.75f},
    {Ease::InOutQuad, 0.25f, 0.125f},
    {Ease::InOutQuad, 0.75f, 0.875f},
    {Ease::InCubic, 0.5f, 0.125f},
    {Ease::OutCubic, 0.5f, 0.875f},
    {Ease::InOutCubic, 0.25f, 0.0625f},
    {Ease::InQuart, 0.5f, 0.0625f},
    {Ease::OutQuart, 0.5f, 0.9375f},
    {Ease::InOutQuart, 0.25f, 0.03125f},
    {Ease::InQuint, 0.5f, 0.03125f},
    {Ease::OutQuint, 0.5f, 0.96875f},
    {Ease::InOutQuint, 0.25f, 0.015625f},
    {Ease::InExpo, 0.5f, 0.03125f},
    {Ease::OutExpo, 0.5f, 0.96875f},
    {Ease::InOutExpo, 0.25f, 0.015625f},
    {Ease::InCirc, 0.5f, 0.13397460f},
    {Ease::OutCirc, 0.5f, 0.86602540f},
    {Ease::InOutCirc, 0.25f, 0.06698730f},
    {Ease::InElastic, 0.5f, -0.015625f},
    {Ease::OutElastic, 0.5f, 1.015625f},
    {Ease::InOutElastic, 0.5f, 0.5f},
    {Ease::InOutElastic, 0.25f, 0.01196944f},
    {Ease::InBack, 0.5f, -0.0876975f},
    {Ease::OutBack, 0.5f, 1.0876975f},
    {Ease::InOutBack, 0.25f, -0.09968184f},
    {Ease::InBounce, 0.5f, 0.234375f},
    {Ease::OutBounce, 0.5f, 0.765625f},
    {Ease::OutBounce, 0.9f, 0.988125f},
    {Ease::InOutBounce, 0.25f, 0.1171875f},
};

} // namespace

// Most InOut rows at 0.25 are half of the In row at 0.5, such as 0.125 for InQuad's 0.25. Back and
// Elastic are not, because their InOut forms change the overshoot or the period.
TEST(TweenEase, KnownPointsOfEveryCurve) {
    for (const auto& c : KnownPoints) {
        EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-5f)
            << engine::EaseName(c.ease) << " at " << c.t;
    }
}

TEST(TweenEase, EveryCurveStartsAtZeroAndEndsAtOne) {
    // The walk relies on InOutBounce being the last enumerator and on values running from 0
    // without gaps; a curve added after it would go untested.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        auto ease = static_cast<Ease>(i);
        EXPECT_NEAR(EvaluateEase(ease, 0.0f), 0.0f, 1e-6f) << engine::EaseName(ease);
        EXPECT_NEAR(EvaluateEase(ease, 1.0f), 1.0f, 1e-6f) << engine::EaseName(ease);
        // Time outside 0..1 is clamped, so a late frame never overshoots the end.
        EXPECT_NEAR(EvaluateEase(ease, 1.5f), 1.0f, 1e-6f) << engine::EaseName(ease);
        EXPECT_EQ(engine::ParseEase(engine::EaseName(ease)), ease);
    }
    EXPECT_FALSE(engine::ParseEase("Wobbly").has_value());
}

TEST(TweenEase, AmplitudePeriodAndOvershootChangeTheShape) {
    // Amplitude 2: the phase shift is period / 2pi * asin(1/2) = 0.025.
    EXPECT_NEAR(EvaluateEase(Ease::OutElastic, 0.5f, 2.0f, 0.0f), 0.96875f, 1e-5f);
    // Period 0.5: one swing every half of the tween.
    EXPECT_NEAR(EvaluateEase(Ease::OutElastic, 0.25f, 1.0f, 0.5f), 1.1767767f, 1e-5f);
    // An amplitude below 1 counts as 1 (the level-end buttons use 0.2).
    EXPECT_NEAR(EvaluateEase(Ease::OutElastic, 0.5f, 0.2f, 0.0f), EvaluateEase(Ease::OutElastic, 0.5f),
                1e-6f);
    // Without overshoot OutBack is OutCubic.
    EXPECT_NEAR(EvaluateEase(Ease::OutBack, 0.3f, 0.0f), EvaluateEase(Ease::OutCubic, 0.3f), 1e-6f);
}

TEST(AnimationCurve, HermiteSegmentsAndClampedEnds) {
    auto line = AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 1.0f);
    // The line rises 1 over 2 seconds, so 0.5 s gives 0.25.
    EXPECT_NEAR(line.Evaluate(0.5f), 0.25f, 1e-6f);
    EXPECT_NEAR(line.Evaluate(-1.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(line.Evaluate(3.0f), 1.0f, 1e-6f);

    auto smooth = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    // Flat tangents at both ends give 3t^2 - 2t^3, here 0.1875 - 0.03125 = 0.15625.
    EXPECT_NEAR(smooth.Evaluate(0.25f), 0.15625f, 1e-6f);
    EXPECT_NEAR(smooth.Evaluate(0.5f), 0.5f, 1e-6f);

    // Keys added out of order are kept sorted; a three-key tent.
    AnimationCurve tent;
    // A key holds time, value, incoming slope and outgoing slope. The middle key arrives with 1
    // and leaves with -1, which makes the sharp peak.
    tent.AddKey({1.0f, 0.0f, -1.0f, -1.0f});
    tent.AddKey({0.0f, 0.0f, 1.0f, 1.0f});
    tent.AddKey({0.5f, 0.5f, 1.0f, -1.0f});
    EXPECT_NEAR(tent.Evaluate(0.25f), 0.25f, 1e-6f);
    EXPECT_NEAR(tent.Evaluate(0.75f), 0.25f, 1e-6f);
    EXPECT_FLOAT_EQ(tent.StartTime(), 0.0f);
    EXPECT_FLOAT_EQ(tent.EndTime(), 1.0f);

    // Without keys there is nothing to clamp to, and the result is 0.
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
}
