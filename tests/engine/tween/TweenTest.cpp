/*
 * Drives tweens by hand and compares the values they write with numbers worked out beforehand. A
 * test makes its own TweenManager, hands it a getter and a setter from a Probe, and then lets time
 * pass through Step or Update, so nothing depends on a real clock. The Probe's Value shows what
 * the tween wrote, while a Journal keeps the order and number of callbacks. Many frames last 0.25
 * or 0.5 s, which add up exactly in float, so a frame can land precisely on the end of a delay or
 * a loop.
 */
#include "TweenProbe.h"
#include "engine/tween/TweenManager.h"

#include <cmath>
#include <gtest/gtest.h>

using engine::AnimationCurve;
using engine::Ease;
using engine::LoopType;
using engine::RotateMode;
using engine::TweenHandle;
using engine::TweenManager;
using engine::Vector2;
using engine::Vector3;
using tween_test::Journal;
using tween_test::Probe;
using tween_test::Step;

// With no SetEase the curve must be OutQuad: at half time it gives 1 - 0.5 * 0.5 = 0.75, so the
// value is 0.1 + 0.2 * 0.75 = 0.25. A linear default would give 0.2 and fail.
TEST(Tween, DefaultEaseIsOutQuadAndTheEndIsExact) {
    TweenManager tweens;
    Probe<float> p(0.1f);
    TweenHandle h = tweens.To(p.Getter(), p.Setter(), 0.3f, 1.0f);
    Step(tweens, 0.5f);
    EXPECT_NEAR(p.Value, 0.1f + 0.2f * 0.75f, 1e-6f);
    EXPECT_TRUE(h.IsActive());
    Step(tweens, 0.5f);
    // Compared without tolerance on purpose: start plus difference can round to a neighbour of
    // 0.3f, so the last frame has to deliver the end value itself.
    EXPECT_EQ(p.Value, 0.3f);
    EXPECT_FALSE(h.IsActive());
    EXPECT_FALSE(h.IsPlaying());
}

TEST(Tween, StartIsReadWhenTheDelayIsOver) {
    TweenManager tweens;
    Probe<float> p(0.0f);
    Journal journal;
    tweens.To(p.Getter(), p.Setter(), 10.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetDelay(0.5f)
        .OnStart(journal.Note("start"));
    // Half of the delay has passed. Neither the setter nor OnStart may have run yet, which is why
    // writes are counted as well as values.
    Step(tweens, 0.25f);
    EXPECT_EQ(p.Writes, 0);
    EXPECT_EQ(journal.Count("start"), 0);
    p.Value = 4.0f; // something else moved the value during the delay
    Step(tweens, 0.25f);
    EXPECT_EQ(journal.Count("start"), 1);
    // This frame uses up the delay exactly, so the tween stands at position 0 and writes the start
    // it has just read, 4. Half a second later it is at 4 + (10 - 4) * 0.5 = 7; a start read at
    // creation would give 5.
    EXPECT_FLOAT_EQ(p.Value, 4.0f);
    Step(tweens, 0.5f);
    EXPECT_FLOAT_EQ(p.Value, 7.0f);

    // A frame longer than the remaining delay carries the rest into the tween.
    Probe<float> q(0.0f);
    tweens.To(q.Getter(), q.Setter(), 10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    // 0.75 s minus the 0.5 s delay leaves 0.25 s of play, so the value is 10 * 0.25 = 2.5 and not
    // 0.
    Step(tweens, 0.75f);
    EXPECT_FLOAT_EQ(q.Value, 2.5f);
}

// The value starts at 3 and the tween is given 10. From swaps the two, so it runs 10 to 3 and is
// at 6.5 halfway. From(true) first adds the 10 to the current value and runs 13 to 3.
// FromValue(-3, true, true) offsets the current value, 3 - 3 = 0, and keeps 10 as the end.
// SetRelative keeps the start and moves the end to 3 + 10 = 13.
TEST(Tween, FromVariants) {
    struct Case {
        const char* name;
        std::function<void(TweenHandle&)> setup;
        float immediately, half, end;
    };
    const Case cases[] = {
        {"From", [](TweenHandle& h) { h.From(); }, 10.0f, 6.5f, 3.0f},
        {"From relative", [](TweenHandle& h) { h.From(true); }, 13.0f, 8.0f, 3.0f},
        {"FromValue", [](TweenHandle& h) { h.FromValue(0.0f); }, 0.0f, 5.0f, 10.0f},
        {"FromValue relative", [](TweenHandle& h) { h.FromValue(-3.0f, true, true); }, 0.0f, 5.0f, 10.0f},
        {"Relative end", [](TweenHandle& h) { h.SetRelative(); }, 3.0f, 8.0f, 13.0f},
    };
    for (const auto& c : cases) {
        TweenManager tweens;
        Probe<float> p(3.0f);
        TweenHandle h = tweens.To(p.Getter(), p.Setter(), 10.0f, 1.0f).SetEase(Ease::Linear);
        c.setup(h);
        // Checked before time moves: the From variants have to write their start during setup,
        // whereas SetRelative leaves the value at 3.
        EXPECT_FLOAT_EQ(p.Value, c.immediately) << c.name;
        Step(tweens, 0.5f);
        EXPECT_FLOAT_EQ(p.Value, c.half) << c.name;
        Step(tweens, 0.5f);
        EXPECT_FLOAT_EQ(p.Value, c.end) << c.name;
    }
}

TEST(Tween, FromValueWithoutSetImmediatelyWaitsForTheDelay) {
    TweenManager tweens;
    Probe<Vector2> p({3.0f, 3.0f});
    tweens.To(p.Getter(), p.Setter(), Vector2{10.0f, 10.0f}, 1.0f)
        .SetEase(Ease::Linear)
        .SetDelay(0.5f)
        .FromValue(Vector2{0.0f, 0.0f}, false);
    Step(tweens, 0.25f);
    EXPECT_EQ(p.Value, (Vector2{3.0f, 3.0f}));
    // Together with the first 0.25 s this makes 1 s, of which 0.5 s was delay. The tween is
    // therefore halfway from the given 0 to 10, and not halfway from the old 3, which would be
    // 6.5.
    Step(tweens, 0.75f);
    EXPECT_EQ(p.Value, (Vector2{5.0f, 5.0f}));

    // A start value of another type is refused, and the tween plays as a plain To.
    Probe<float> q(0.0f);
    tweens.To(q.Getter(), q.Setter(), 1.0f, 1.0f).SetEase(Ease::Linear).FromValue(Vector2{5.0f, 5.0f});
    Step(tweens, 0.5f);
    EXPECT_FLOAT_EQ(q.Value, 0.5f);
}

// One loop runs 0 to 10 in 1 s. At 1.25 s Restart is back at 2.5, Yoyo is on its way down at 10 -
// 2.5 = 7.5, and Incremental has added a full loop, 10 + 2.5 = 12.5. The final value of Yoyo
// depends on parity: 4 loops end at 0, 3 loops at 10. Incremental ends at 3 * 10 = 30.
TEST(Tween, LoopKindsCountsAndFinalValues) {
    struct Case {
        LoopType type;
        int loops;
        float at1_25, at2_25, final;
    };
    const Case cases[] = {
        {LoopType::Restart, 3, 2.5f, 2.5f, 10.0f},
        {LoopType::Yoyo, 4, 7.5f, 2.5f, 0.0f},
        {LoopType::Yoyo, 3, 7.5f, 2.5f, 10.0f},
        {LoopType::Incremental, 3, 12.5f, 22.5f, 30.0f},
    };
    for (const auto& c : cases) {
        TweenManager tweens;
        Probe<float> p(0.0f);
        Journal journal;
        TweenHandle h = tweens.To(p.Getter(), p.Setter(), 10.0f, 1.0f)
                            .SetEase(Ease::Linear)
                            .SetLoops(c.loops, c.type)
                            .OnStepComplete(journal.Note("step"))
                            .OnComplete(journal.Note("complete"));
        EXPECT_FLOAT_EQ(h.Duration(), static_cast<float>(c.loops));
        Step(tweens, 0.25f, 5);
        EXPECT_FLOAT_EQ(p.Value, c.at1_25) << static_cast<int>(c.type) << " x" << c.loops;
        Step(tweens, 0.25f, 4);
        EXPECT_FLOAT_EQ(p.Value, c.at2_25) << static_cast<int>(c.type) << " x" << c.loops;
        // A loop takes 4 frames and 5 + 4 = 9 have run. Stepping loops * 4 - 10 more leaves
        // exactly one: with 3 loops that is 2 frames, 11 of 12 in total. The loop count must be at
        // least 3 for this to stay positive.
        Step(tweens, 0.25f, c.loops * 4 - 10);
        EXPECT_TRUE(h.IsActive()) << "one frame before the end";
        Step(tweens, 0.25f);
        EXPECT_FALSE(h.IsActive());
        EXPECT_FLOAT_EQ(p.Value, c.final);
        EXPECT_EQ(journal.Count("step"), c.loops);
        EXPECT_EQ(journal.Count("complete"), 1);
    }
}

TEST(Tween, HintPulseEndsAtFullSize) {
    // Scale to 0.8 over 0.2 s, 4 loops yoyo: two pulses, back at full size.
    TweenManager tweens;
    Probe<Vector3> scale(Vector3::One());
    tweens.To(scale.Getter(), scale.Setter(), Vector3{0.8f, 0.8f, 0.8f}, 0.2f).SetLoops(4, LoopType::Yoyo);
    // 12 frames of 1/60 s are 0.2 s, the end of the first loop, where the scale is smallest. The
    // sum of such frames is not exact in float, hence the tolerance.
    Step(tweens, 1.0f / 60.0f, 12);
    EXPECT_NEAR(scale.Value.x, 0.8f, 1e-3f);
    // 60 frames make 1 s while the four loops need 0.8 s, so rounding in the frame times cannot
    // leave the tween unfinished.
    Step(tweens, 1.0f / 60.0f, 48);
    EXPECT_EQ(scale.Value, Vector3::One());
    EXPECT_EQ(tweens.ActiveTweens(), 0);
}

TEST(Tween, EndlessLoopsHaveNoEndToCompleteTo) {
    TweenManager tweens;
    Probe<float> p(0.0f);
    Journal journal;
    TweenHandle h = tweens.To(p.Getter(), p.Setter(), 10.0f, 1.0f)
                        .SetEase(Ease::Linear)
                        .SetLoops(-1, LoopType::Restart)
                        .OnComplete(journal.Note("complete"))
                        .OnKill(journal.Note("kill"));
    // 2.5 s of play is two whole loops and half of the third, hence the value 5 and the count 2.
    Step(tweens, 0.25f, 10);
    EXPECT_FLOAT_EQ(p.Value, 5.0f);
    EXPECT_EQ(h.CompletedLoops(), 2);
    // Complete has to report false and change nothing, because an endless tween has no final value
    // to jump to. Kill then ends it with the kill callback alone, without a complete.
    EXPECT_FALSE(h.Complete());
    EXPECT_TRUE(h.IsActive());
    EXPECT_FLOAT_EQ(p.Value, 5.0f);
    h.Kill();
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(journal.Events, (std::vector<std::string>{"kill"}));
}

TEST(Tween, SnappingWritesWholeUnits) {
    TweenManager tweens;
    Probe<float> f(0.0f);
    Probe<Vector3> v(Vector3::Zero());
    tweens.To(f.Getter(), f.Setter(), 100.0f, 0.3f).SetSnapping();
    tweens.To(v.Getter(), v.Setter(), Vector3{-37.0f, 250.0f, 0.0f}, 0.3f)
        .SetEase(Ease::InQuad)
        .SetSnapping();
    // 20 frames last about 0.33 s, longer than the 0.3 s tweens, so the loop covers both the way
    // and the arrival. A value equals its own rounding just when it is whole, which also holds for
    // the negative x.
    for (int frame = 0; frame < 20; ++frame) {
        Step(tweens, 1.0f / 60.0f);
        EXPECT_EQ(f.Value, std::round(f.Value));
        EXPECT_EQ(v.Value.x, std::round(v.Value.x));
        EXPECT_EQ(v.Value.y, std::round(v.Value.y));
    }
    EXPECT_EQ(f.Value, 100.0f);
    EXPECT_EQ(v.Value, (Vector3{-37.0f, 250.0f, 0.0f}));
}

TEST(Tween, UnscaledTweensIgnoreTheGameTimeScale) {
    TweenManager tweens;
    Probe<float> scaled(0.0f), unscaled(0.0f), slow(0.0f);
    tweens.To(scaled.Getter(), scaled.Setter(), 1.0f, 1.0f).SetEase(Ease::Linear);
    tweens.To(unscaled.Getter(), unscaled.Setter(), 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    tweens.To(slow.Getter(), slow.Setter(), 1.0f, 1.0f).SetEase(Ease::Linear).SetTimeScale(0.5f);
    // The first argument is scaled time and the second unscaled. SetUpdate(true) makes a tween
    // follow the second, so it advances by 0.25 here while the others wait.
    tweens.Update(0.0f, 0.25f); // the game is paused: scaled time stands still
    EXPECT_FLOAT_EQ(scaled.Value, 0.0f);
    EXPECT_FLOAT_EQ(unscaled.Value, 0.25f);
    tweens.Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(scaled.Value, 0.5f);
    EXPECT_FLOAT_EQ(unscaled.Value, 0.75f);
    // The tween's own factor applies on top of the scaled time: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(slow.Value, 0.25f);
    tweens.SetTimeScale(2.0f);
    // The manager's factor multiplies with the tween's own: scaled gains 0.125 * 2 = 0.25, and
    // slow gains 0.125 * 2 * 0.5 = 0.125.
    tweens.Update(0.125f, 0.125f);
    EXPECT_FLOAT_EQ(scaled.Value, 0.75f);
    EXPECT_FLOAT_EQ(slow.Value, 0.375f);
}

TEST(Tween, ResultDoesNotDependOnTheFrameRate) {
    auto play = [](int frames) {
        TweenManager tweens;
        Probe<float> p(0.0f);
        tweens.To(p.Getter(), p.Setter(), 10.0f, 0.3f).SetEase(Ease::InOutSine).SetLoops(5, LoopType::Yoyo);
        // 0.7 s covers two loops of 0.3 s and a third of the next. With a single frame the tween
        // must therefore cross two loop ends at once and still land near 2.5, like the run with
        // many short frames. The tolerance covers the rounding of the summed frame times.
        Step(tweens, 0.7f / static_cast<float>(frames), frames);
        return p.Value;
    };
    EXPECT_NEAR(play(1), play(70), 1e-3f);
    EXPECT_NEAR(play(3), play(700), 1e-3f);
}

// Fast takes the shorter arc: 350 to 10 is +20, so halfway it reads 360, and 0 to 270 goes by -90
// through -45. FastBeyond360 goes by the plain difference, 350 to 10 through 180. LocalAxisAdd
// treats the target as an amount to add, 90 + 360 = 450.
TEST(Tween, RotationTakesTheShortOrTheFullWay) {
    struct Case {
        RotateMode mode;
        float start, end, half, final;
    };
    const Case cases[] = {
        {RotateMode::FastBeyond360, 0.0f, -360.0f, -180.0f, -360.0f},
        {RotateMode::Fast, 350.0f, 10.0f, 360.0f, 10.0f},
        {RotateMode::FastBeyond360, 350.0f, 10.0f, 180.0f, 10.0f},
        {RotateMode::Fast, 0.0f, 270.0f, -45.0f, 270.0f},
        {RotateMode::LocalAxisAdd, 90.0f, 360.0f, 270.0f, 450.0f},
    };
    for (const auto& c : cases) {
        TweenManager tweens;
        Probe<Vector3> euler({0.0f, 0.0f, c.start});
        tweens.ToRotation(euler.Getter(), euler.Setter(), Vector3{0.0f, 0.0f, c.end}, 1.0f, c.mode)
            .SetEase(Ease::Linear);
        Step(tweens, 0.5f);
        EXPECT_NEAR(euler.Value.z, c.half, 1e-3f)
            << static_cast<int>(c.mode) << " " << c.start << "->" << c.end;
        Step(tweens, 0.5f);
        // At the end the requested angle is written as it was given, so Fast from 350 ends on 10
        // although its path led towards 370.
        EXPECT_FLOAT_EQ(euler.Value.z, c.final);
    }
}

TEST(Tween, EndlessFullTurnRestartsEachTurn) {
    // The loader ring: -360 degrees about z over 2 s, forever.
    TweenManager tweens;
    Probe<float> z(0.0f);
    TweenHandle spin = tweens.ToRotation(z.Getter(), z.Setter(), -360.0f, 2.0f, RotateMode::FastBeyond360)
                           .SetEase(Ease::Linear)
                           .SetLoops(-1, LoopType::Restart);
    // 3.5 s is one full turn and 1.5 s of the next: -360 * 0.75 = -270. Two more frames reach 4.5
    // s, a quarter into the third turn, so the angle starts again from 0 instead of growing.
    Step(tweens, 0.5f, 7);
    EXPECT_FLOAT_EQ(z.Value, -270.0f);
    Step(tweens, 0.5f, 2);
    EXPECT_FLOAT_EQ(z.Value, -90.0f);
    EXPECT_EQ(spin.CompletedLoops(), 2);
}

TEST(Tween, PunchSwingsOutAndBackAndEndsAtTheStart) {
    TweenManager tweens;
    Probe<Vector3> pos({5.0f, 5.0f, 0.0f});
    // 10 swings in 1 s: out to +punch, back past the start, each smaller.
    tweens.Punch(pos.Getter(), pos.Setter(), Vector3{10.0f, 0.0f, 0.0f}, 1.0f, 10, 1.0f)
        .SetEase(Ease::Linear);
    // One swing takes 0.1 s. The first peak is the full punch, 5 + 10 = 15; the second points the
    // other way and has shrunk to 8/9 of it, about -3.89.
    Step(tweens, 0.1f);
    EXPECT_NEAR(pos.Value.x, 15.0f, 1e-3f);
    Step(tweens, 0.1f);
    EXPECT_NEAR(pos.Value.x, 5.0f - 10.0f * 8.0f / 9.0f, 1e-3f);
    Step(tweens, 0.1f, 8);
    EXPECT_EQ(pos.Value, (Vector3{5.0f, 5.0f, 0.0f}));

    // Without elasticity it never swings back past the start.
    Probe<Vector2> scale(Vector2::One());
    tweens.Punch(scale.Getter(), scale.Setter(), Vector2{0.2f, 0.2f}, 0.5f, 8, 0.0f);
    float lowest = 1.0f, highest = 1.0f;
    // 40 frames outlast the 0.5 s punch, so the extremes include the whole movement and the
    // settling. Requiring more than 1.1 at the top keeps a punch that does not move at all from
    // passing.
    for (int frame = 0; frame < 40; ++frame) {
        Step(tweens, 1.0f / 60.0f);
        lowest = std::min(lowest, scale.Value.x);
        highest = std::max(highest, scale.Value.x);
    }
    EXPECT_GE(lowest, 1.0f - 1e-6f);
    EXPECT_GT(highest, 1.1f);
    EXPECT_EQ(scale.Value, Vector2::One());
}

// The delay and two loops of 0.5 s fill five frames. Frame 1 ends the delay and gives start and an
// update at position 0; frame 3 ends the first loop, so its update is followed by step. Frame 5
// ends the last loop and gives update, step, complete and kill in that order.
TEST(Tween, CallbacksRunInOrder) {
    TweenManager tweens;
    Probe<float> p(0.0f);
    Journal journal;
    tweens.To(p.Getter(), p.Setter(), 1.0f, 0.5f)
        .SetDelay(0.25f)
        .SetLoops(2)
        .OnStart(journal.Note("start"))
        .OnUpdate(journal.Note("update"))
        .OnStepComplete(journal.Note("step"))
        .OnComplete(journal.Note("complete"))
        .OnKill(journal.Note("kill"));
    Step(tweens, 0.25f, 5);
    EXPECT_EQ(journal.Events, (std::vector<std::string>{"start", "update", "update", "update", "step",
                                                        "update", "update", "step", "complete", "kill"}));
}

// The tween is halfway, at 5, when it is ended. A plain Kill leaves that value and skips
// OnComplete, the other two write 10 and report completion once. OnKill runs once in all three
// cases, since completing also ends the tween.
TEST(Tween, CompleteAndKillSemantics) {
    struct Case {
        const char* name;
        std::function<void(TweenHandle&)> act;
        float value;
        int completes;
    };
    const Case cases[] = {
        {"Kill stops where it stands", [](TweenHandle& h) { h.Kill(); }, 5.0f, 0},
        {"Kill with complete jumps to the end", [](TweenHandle& h) { h.Kill(true); }, 10.0f, 1},
        {"Complete jumps to the end", [](TweenHandle& h) { EXPECT_TRUE(h.Complete()); }, 10.0f, 1},
    };
    for (const auto& c : cases) {
        TweenManager tweens;
        Probe<float> p(0.0f);
        Journal journal;
        TweenHandle h = tweens.To(p.Getter(), p.Setter(), 10.0f, 1.0f)
                            .SetEase(Ease::Linear)
                            .OnComplete(journal.Note("complete"))
                            .OnKill(journal.Note("kill"));
        Step(tweens, 0.5f);
        c.act(h);
        EXPECT_FLOAT_EQ(p.Value, c.value) << c.name;
        EXPECT_EQ(journal.Count("complete"), c.completes) << c.name;
        EXPECT_EQ(journal.Count("kill"), 1) << c.name;
        EXPECT_FALSE(h.IsActive()) << c.name;
        Step(tweens, 0.5f);
        EXPECT_FLOAT_EQ(p.Value, c.value) << c.name << ": nothing moves afterwards";
        h.Kill();
        EXPECT_FALSE(h.Complete());
        EXPECT_EQ(journal.Count("kill"), 1) << c.name << ": a dead handle does nothing";
    }
}

TEST(Tween, CompleteDuringTheDelayReadsTheStartThen) {
    TweenManager tweens;
    Probe<float> p(0.0f);
    Journal journal;
    TweenHandle h = tweens.To(p.Getter(), p.Setter(), 10.0f, 1.0f)
                        .SetDelay(2.0f)
                        .OnStart(journal.Note("start"))
                        .OnComplete(journal.Note("complete"));
    Step(tweens, 0.5f);
    EXPECT_EQ(p.Writes, 0);
    // Completing early must not skip the beginning: OnStart still runs before OnComplete, even
    // though 1.5 s of the delay were left.
    EXPECT_TRUE(h.Complete());
    EXPECT_FLOAT_EQ(p.Value, 10.0f);
    EXPECT_EQ(journal.Events, (std::vector<std::string>{"start", "complete"}));
}

TEST(Tween, OldHandlesDoNotReachTheTweenThatReusesTheirSlot) {
    TweenManager tweens;
    Probe<float> a(0.0f), b(0.0f);
    TweenHandle first = tweens.To(a.Getter(), a.Setter(), 1.0f, 0.1f);
    Step(tweens, 0.1f);
    ASSERT_FALSE(first.IsActive());
    // Taken after the first tween has ended, so an unchanged count below proves that its slot was
    // reused and none was added.
    std::size_t slots = tweens.SlotCount();
    // The freed slot is the next one handed out.
    TweenHandle second = tweens.To(b.Getter(), b.Setter(), 1.0f, 1.0f).SetEase(Ease::Linear);
    EXPECT_EQ(tweens.SlotCount(), slots);
    // Both handles refer to the same slot, so a handle must tell tweens apart by more than the
    // slot.
    EXPECT_FALSE(first == second);
    first.Kill();
    // Had these calls reached the new tween, the delay would hold b at 0 instead of 0.5, and the
    // loop count would change the duration of 1. The setters on a dead handle can still be
    // chained.
    first.SetLoops(-1).SetDelay(5.0f).OnComplete([] { FAIL() << "the old handle reached the new tween"; });
    EXPECT_FALSE(first.IsActive());
    EXPECT_TRUE(second.IsActive());
    Step(tweens, 0.5f);
    EXPECT_FLOAT_EQ(b.Value, 0.5f);
    EXPECT_FLOAT_EQ(second.Duration(), 1.0f);
    EXPECT_FALSE(TweenHandle().IsActive());
    TweenHandle().Kill(); // an empty handle is safe too
}

// Halfway, the function gives 0.5 cubed = 0.125, thus 1.25 of 10. The curve's keys run from 0 to
// 4, so half of the tween reads it at time 2, where it is 0.5, and the value is 5.
TEST(Tween, CustomEaseFunctionAndCurve) {
    TweenManager tweens;
    Probe<float> cubic(0.0f), curve(0.0f), constant(0.0f);
    tweens.To(cubic.Getter(), cubic.Setter(), 10.0f, 1.0f).SetEase([](float t) { return t * t * t; });
    // The curve's key times span the tween, whatever they are.
    tweens.To(curve.Getter(), curve.Setter(), 10.0f, 1.0f)
        .SetEase(AnimationCurve::Linear(0.0f, 0.0f, 4.0f, 1.0f));
    // A constant-one curve: the value is at its end from the first frame (a particle's default fade).
    tweens.To(constant.Getter(), constant.Setter(), 1.0f, 1.0f)
        .SetEase(AnimationCurve::Constant(0.0f, 1.0f, 1.0f));
    Step(tweens, 0.5f);
    EXPECT_FLOAT_EQ(cubic.Value, 1.25f);
    EXPECT_FLOAT_EQ(curve.Value, 5.0f);
    EXPECT_FLOAT_EQ(constant.Value, 1.0f);
}

TEST(Tween, DelayedCallRunsOnceAfterItsDelay) {
    TweenManager tweens;
    int calls = 0;
    TweenHandle call = tweens.DelayedCall(0.5f, [&] { ++calls; });
    Step(tweens, 0.25f);
    EXPECT_EQ(calls, 0);
    Step(tweens, 0.25f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(call.IsActive());
    // A long extra frame shows that the call does not repeat once its handle has gone inactive.
    Step(tweens, 1.0f);
    EXPECT_EQ(calls, 1);
}
