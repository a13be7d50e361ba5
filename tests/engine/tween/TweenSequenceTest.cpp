/*
 * Checks sequences: timelines that hold tweens, pauses, callbacks and other sequences at set times
 * and play them as one tween. The tests build a timeline, step the manager to chosen moments and
 * compare probe values and journal entries with times worked out by hand. Once nested, a tween
 * follows its sequence through loops, easing, pausing and death, and can no longer be controlled
 * through its own handle. Building has to be finished before the first update, because a sequence
 * that has started refuses changes and a tween that has started cannot be nested.
 */
#include "TweenProbe.h"
#include "common/LogCapture.h"
#include "engine/tween/TweenManager.h"

#include <gtest/gtest.h>

using engine::Ease;
using engine::LogCapture;
using engine::LoopType;
using engine::Sequence;
using engine::TweenHandle;
using engine::TweenManager;
using engine::Vector2;
using engine::Vector3;
using tween_test::Journal;
using tween_test::Probe;
using tween_test::Step;

namespace {

// Linear easing makes a value equal to the share of the duration that has passed, so expected
// numbers can be read straight off the timeline.
TweenHandle Linear(TweenManager& tweens, Probe<float>& p, float end, float duration) {
    return tweens.To(p.Getter(), p.Setter(), end, duration).SetEase(Ease::Linear);
}

} // namespace

TEST(TweenSequence, TimelineOfAppendJoinInsertIntervalsAndCallbacks) {
    TweenManager tweens;
    Probe<float> a, b, c, d, e;
    Journal journal;
    Sequence s = tweens.NewSequence();
    s.Append(Linear(tweens, a, 1.0f, 1.0f))       // 0 .. 1
        .Join(Linear(tweens, b, 1.0f, 0.5f))      // 0 .. 0.5
        .AppendInterval(0.5f)                     // to 1.5
        .AppendCallback(journal.Note("appended")) // at 1.5
        .Insert(0.25f, Linear(tweens, c, 1.0f, 0.5f))
        .InsertCallback(0.5f, journal.Note("inserted"))
        .PrependInterval(0.5f)                 // everything above moves 0.5 later
        .Append(Linear(tweens, d, 1.0f, 0.5f)) // 2 .. 2.5
        .Join(Linear(tweens, e, 1.0f, 0.25f))  // 2 .. 2.25
        .OnComplete(journal.Note("complete"));
    // The appended parts give 1 + 0.5, the prepended interval adds 0.5 and the tween of d another
    // 0.5, in all 2.5. Joined and inserted tweens run alongside and add nothing here.
    EXPECT_FLOAT_EQ(s.Duration(), 2.5f);

    // One checked moment: the time from the start, the five values and all events so far, not just
    // the new ones.
    struct Probe5 {
        float time, a, b, c, d, e;
        std::vector<std::string> events;
    };
    // Times include the prepended 0.5. The tween of c, inserted at 0.25, runs from 0.75 to 1.25
    // and is half done at 1. "inserted" moves from 0.5 to 1, and "appended" from 1.5 to 2.
    const Probe5 expected[] = {
        {0.25f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, {}},
        {0.75f, 0.25f, 0.5f, 0.0f, 0.0f, 0.0f, {}},
        {1.0f, 0.5f, 1.0f, 0.5f, 0.0f, 0.0f, {"inserted"}},
        {1.5f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, {"inserted"}},
        {2.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, {"inserted", "appended"}},
        {2.25f, 1.0f, 1.0f, 1.0f, 0.5f, 1.0f, {"inserted", "appended"}},
        {2.5f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, {"inserted", "appended", "complete"}},
    };
    float now = 0.0f;
    for (const auto& x : expected) {
        // The rows hold absolute times while the manager takes a step, so the difference is
        // passed.
        Step(tweens, x.time - now);
        now = x.time;
        EXPECT_FLOAT_EQ(a.Value, x.a) << "at " << now;
        EXPECT_FLOAT_EQ(b.Value, x.b) << "at " << now;
        EXPECT_FLOAT_EQ(c.Value, x.c) << "at " << now;
        EXPECT_FLOAT_EQ(d.Value, x.d) << "at " << now;
        EXPECT_FLOAT_EQ(e.Value, x.e) << "at " << now;
        EXPECT_EQ(journal.Events, x.events) << "at " << now;
    }
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(tweens.ActiveTweens(), 0);
}

TEST(TweenSequence, NestedTweensReadTheirStartWhenReached) {
    TweenManager tweens;
    Probe<float> x(0.0f);
    tweens.NewSequence().Append(Linear(tweens, x, 5.0f, 1.0f)).Append(Linear(tweens, x, 10.0f, 1.0f));
    Step(tweens, 0.5f, 3);
    // At 1.5 s the second tween is half done: 5 + (10 - 5) * 0.5 = 7.5. Had it read its start when
    // it was built, it would run from 0 and give 5.
    EXPECT_FLOAT_EQ(x.Value, 7.5f);
    Step(tweens, 0.5f);
    EXPECT_FLOAT_EQ(x.Value, 10.0f);
}

TEST(TweenSequence, NestedDelayIsPartOfTheTimeline) {
    TweenManager tweens;
    Probe<float> x(0.0f), y(0.0f);
    Sequence s = tweens.NewSequence();
    s.Append(Linear(tweens, x, 1.0f, 1.0f).SetDelay(0.5f)).Append(Linear(tweens, y, 1.0f, 1.0f).SetLoops(2));
    // The delay of 0.5 and 1 s for x, then two loops of 1 s for y: 3.5.
    EXPECT_FLOAT_EQ(s.Duration(), 3.5f);
    Step(tweens, 0.5f);
    // The step ends just where the delay does. x starts there and is written once, with its start
    // value.
    EXPECT_EQ(x.Writes, 1);
    EXPECT_FLOAT_EQ(x.Value, 0.0f);
    Step(tweens, 1.0f);
    EXPECT_FLOAT_EQ(x.Value, 1.0f);
    // This reaches 3 s. y began at 1.5, so it is 1.5 s in, halfway through its second loop.
    Step(tweens, 1.5f);
    EXPECT_FLOAT_EQ(y.Value, 0.5f); // second loop of y
}

TEST(TweenSequence, RestartLoopsRewindAndReplayCallbacks) {
    TweenManager tweens;
    Probe<float> x(0.0f);
    Journal journal;
    Sequence s = tweens.NewSequence();
    s.Append(Linear(tweens, x, 1.0f, 1.0f).OnComplete(journal.Note("x complete")))
        .PrependCallback(journal.Note("at start"))
        .AppendCallback(journal.Note("at end"))
        .SetLoops(2, LoopType::Restart)
        .OnStepComplete(journal.Note("loop"))
        .OnComplete(journal.Note("complete"));
    Step(tweens, 0.75f);
    EXPECT_FLOAT_EQ(x.Value, 0.75f);
    // From 0.75 to 1.25 the frame crosses the end of the first loop, so x finishes, is rewound and
    // gets 0.25 into the second. "loop" comes last, after "at start" of the new loop, because the
    // step callback fires once the timeline has been moved to its new position.
    Step(tweens, 0.5f);
    EXPECT_FLOAT_EQ(x.Value, 0.25f);
    EXPECT_EQ(journal.Events,
              (std::vector<std::string>{"at start", "x complete", "at end", "at start", "loop"}));
    // Exactly 2 s, the end of the second loop. The callbacks on the timeline have now run once per
    // loop, while OnComplete fires once for the whole sequence.
    Step(tweens, 0.75f);
    EXPECT_FLOAT_EQ(x.Value, 1.0f);
    EXPECT_EQ(journal.Count("at start"), 2);
    EXPECT_EQ(journal.Count("at end"), 2);
    EXPECT_EQ(journal.Count("x complete"), 2);
    EXPECT_EQ(journal.Count("loop"), 2);
    EXPECT_EQ(journal.Count("complete"), 1);
}

TEST(TweenSequence, YoyoLoopsPlayTheTimelineBackwards) {
    TweenManager tweens;
    Probe<float> x(0.0f), y(0.0f);
    Journal journal;
    Sequence s = tweens.NewSequence();
    s.Append(Linear(tweens, x, 1.0f, 1.0f))
        .Append(Linear(tweens, y, 1.0f, 1.0f))
        .InsertCallback(0.5f, journal.Note("half"))
        .SetLoops(2, LoopType::Yoyo);
    Step(tweens, 1.5f);
    EXPECT_FLOAT_EQ(x.Value, 1.0f);
    EXPECT_FLOAT_EQ(y.Value, 0.5f);
    // On the way back the timeline position is 4 minus the elapsed time. 2.5 s gives 1.5, the same
    // values as on the way out, and 3.5 s gives 0.5, where x is at half and y is back at its
    // start.
    Step(tweens, 1.0f); // 0.5 s into the backward leg
    EXPECT_FLOAT_EQ(x.Value, 1.0f);
    EXPECT_FLOAT_EQ(y.Value, 0.5f);
    Step(tweens, 1.0f);
    EXPECT_FLOAT_EQ(x.Value, 0.5f);
    EXPECT_FLOAT_EQ(y.Value, 0.0f);
    Step(tweens, 0.5f);
    EXPECT_FLOAT_EQ(x.Value, 0.0f);
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(journal.Count("half"), 2); // passed going out and coming back
}

// Items run in the order of their start times; a nested tween runs all the way at its turn.
TEST(TweenSequence, OneLongFrameRunsEverythingOnceInOrder) {
    TweenManager tweens;
    Probe<float> x(0.0f), y(0.0f);
    Journal journal;
    Sequence s = tweens.NewSequence();
    s.AppendCallback(journal.Note("first"))
        .Append(Linear(tweens, x, 1.0f, 0.5f).OnComplete(journal.Note("x")))
        .AppendCallback(journal.Note("middle"))
        .Append(Linear(tweens, y, 1.0f, 0.5f).OnComplete(journal.Note("y")))
        .InsertCallback(0.75f, journal.Note("inside y"))
        .OnComplete(journal.Note("complete"));
    // One step far longer than the 1 s timeline; nothing may be skipped or run twice.
    Step(tweens, 10.0f);
    // y starts at 0.5 and "inside y" is due at 0.75. The tween has the earlier start and plays to
    // its end in one go, so "y" is noted first although it ends at 1.
    EXPECT_EQ(journal.Events,
              (std::vector<std::string>{"first", "x", "middle", "y", "inside y", "complete"}));
    EXPECT_EQ(x.Value, 1.0f);
    EXPECT_EQ(y.Value, 1.0f);
}

TEST(TweenSequence, NestedTweensLiveAndDieWithTheirSequence) {
    TweenManager tweens;
    Probe<float> x(0.0f);
    Journal journal;
    TweenHandle child = Linear(tweens, x, 1.0f, 1.0f).OnKill(journal.Note("child kill"));
    Sequence s = tweens.NewSequence().Append(child).OnKill(journal.Note("sequence kill"));
    Step(tweens, 0.5f);

    LogCapture log;
    // Killing or completing through the handle of a nested tween is refused with a warning, and
    // the tween plays on. Otherwise it could vanish from the middle of a running timeline.
    child.Kill();
    EXPECT_FALSE(child.Complete());
    EXPECT_TRUE(log.Contains("control the sequence"));
    EXPECT_TRUE(child.IsActive());
    EXPECT_TRUE(child.IsPlaying());
    // A nested tween counts as playing only while its sequence does.
    s.Pause();
    EXPECT_FALSE(child.IsPlaying());
    s.Play();

    // The nested tween dies first, so its kill callback is noted before that of the sequence. x
    // keeps the 0.5 it had reached.
    s.Kill();
    EXPECT_FALSE(s.IsActive());
    EXPECT_FALSE(child.IsActive());
    EXPECT_EQ(journal.Events, (std::vector<std::string>{"child kill", "sequence kill"}));
    Step(tweens, 1.0f);
    EXPECT_FLOAT_EQ(x.Value, 0.5f);
    EXPECT_EQ(tweens.ActiveTweens(), 0);
}

TEST(TweenSequence, CompleteRunsTheRestOfTheTimeline) {
    TweenManager tweens;
    Probe<float> x(0.0f), y(0.0f);
    Journal journal;
    Sequence s = tweens.NewSequence();
    s.Append(Linear(tweens, x, 1.0f, 1.0f))
        .AppendCallback(journal.Note("between"))
        .Append(Linear(tweens, y, 1.0f, 1.0f).OnStart(journal.Note("y start")))
        .OnComplete(journal.Note("complete"))
        .SetTarget(&journal);
    Step(tweens, 0.5f);
    // The target serves only as a key, so the address of the journal does as well as that of a
    // moving object.
    EXPECT_EQ(tweens.Complete(&journal), 1);
    EXPECT_EQ(x.Value, 1.0f);
    EXPECT_EQ(y.Value, 1.0f);
    // The rest of the timeline is played, not skipped. y had not begun, yet its OnStart fires, and
    // it does so after the callback placed before it.
    EXPECT_EQ(journal.Events, (std::vector<std::string>{"between", "y start", "complete"}));
}

TEST(TweenSequence, KillingOrCompletingFromInsideTheTimeline) {
    // A callback on the timeline kills its own sequence: what comes later never starts.
    TweenManager tweens;
    Probe<float> x(0.0f), y(0.0f);
    Journal journal;
    Sequence s = tweens.NewSequence();
    s.Append(Linear(tweens, x, 1.0f, 0.5f))
        .AppendCallback([&] { s.Kill(); })
        .Append(Linear(tweens, y, 1.0f, 0.5f))
        .OnComplete(journal.Note("complete"))
        .OnKill(journal.Note("kill"));
    // The four steps would cover the full 1 s. The kill comes at 0.5, where x ends and y would
    // begin, so y is never written and OnComplete does not fire.
    Step(tweens, 0.25f, 4);
    EXPECT_EQ(x.Value, 1.0f);
    EXPECT_EQ(y.Writes, 0);
    EXPECT_EQ(journal.Events, (std::vector<std::string>{"kill"}));

    // A nested tween's completion completes its sequence: everything lands at the end, once.
    Probe<float> p(0.0f), q(0.0f);
    Sequence t = tweens.NewSequence();
    t.Append(Linear(tweens, p, 1.0f, 0.5f).OnComplete([&] { t.Complete(); }))
        .AppendCallback(journal.Note("t between"))
        .Append(Linear(tweens, q, 1.0f, 0.5f).OnComplete(journal.Note("q complete")))
        .OnComplete(journal.Note("t complete"));
    // The step ends just where p does. Its completion finishes t while t is still being updated:
    // the rest runs inside that call, and the counts of 1 show that the interrupted update does
    // not run it again afterwards.
    Step(tweens, 0.5f);
    EXPECT_EQ(p.Value, 1.0f);
    EXPECT_EQ(q.Value, 1.0f);
    EXPECT_EQ(journal.Count("t between"), 1);
    EXPECT_EQ(journal.Count("q complete"), 1);
    EXPECT_EQ(journal.Count("t complete"), 1);
    EXPECT_FALSE(t.IsActive());
}

TEST(TweenSequence, SequencesNestInSequences) {
    TweenManager tweens;
    Probe<float> x(0.0f);
    Journal journal;
    Sequence inner = tweens.NewSequence();
    inner.Append(Linear(tweens, x, 1.0f, 1.0f)).AppendCallback(journal.Note("inner end"));
    Sequence outer = tweens.NewSequence();
    outer.AppendInterval(0.5f).Append(inner).SetLoops(2, LoopType::Restart);
    // With false the loops are left out: 0.5 + 1 = 1.5 for one round, where both rounds take 3.
    EXPECT_FLOAT_EQ(outer.Duration(false), 1.5f);
    Step(tweens, 1.0f);
    EXPECT_FLOAT_EQ(x.Value, 0.5f);
    Step(tweens, 0.75f); // 0.25 into the second loop: the inner sequence is rewound, not started yet
    EXPECT_FLOAT_EQ(x.Value, 0.0f);
    EXPECT_EQ(journal.Count("inner end"), 1);
    // This reaches 3 s, the end of the second round, so the inner callback has run once in each.
    Step(tweens, 1.25f);
    EXPECT_FLOAT_EQ(x.Value, 1.0f);
    EXPECT_EQ(journal.Count("inner end"), 2);
    EXPECT_FALSE(outer.IsActive());
}

TEST(TweenSequence, AYoyoParentPlaysANestedLoopingSequenceBackwards) {
    TweenManager tweens;
    Probe<float> x(0.0f);
    Sequence inner = tweens.NewSequence();
    inner.Append(Linear(tweens, x, 1.0f, 1.0f)).SetLoops(2, LoopType::Restart);
    Sequence outer = tweens.NewSequence();
    outer.Append(inner).SetLoops(2, LoopType::Yoyo);
    // Backwards, the position is 4 minus the time: 2.5 s lies at 1.5, halfway through the second
    // inner loop, and 3.5 s at 0.5, halfway through the first. Both inner loops climb from 0 to 1,
    // so the first three values agree.
    const float expected[] = {0.5f, 0.5f, 0.5f, 0.0f}; // at 1.5, 2.5, 3.5 and 4 s
    Step(tweens, 1.5f);
    EXPECT_FLOAT_EQ(x.Value, expected[0]);
    Step(tweens, 1.0f); // backwards through the inner second loop
    EXPECT_FLOAT_EQ(x.Value, expected[1]);
    Step(tweens, 1.0f); // back across the inner loop boundary
    EXPECT_FLOAT_EQ(x.Value, expected[2]);
    Step(tweens, 0.5f);
    EXPECT_FLOAT_EQ(x.Value, expected[3]);
    EXPECT_FALSE(outer.IsActive());
}

TEST(TweenSequence, ASequenceEaseShapesItsWholeTimeline) {
    TweenManager tweens;
    Probe<float> x(0.0f);
    Journal journal;
    tweens.NewSequence()
        .Append(Linear(tweens, x, 1.0f, 1.0f))
        .InsertCallback(0.25f, journal.Note("quarter"))
        .SetEase(Ease::InQuad);
    // The ease bends the sequence's clock before the timeline is read. At 0.4 s InQuad gives 0.4 *
    // 0.4 = 0.16, which the linear tween shows directly. The callback placed at 0.25 is therefore
    // reached only at 0.5 s, as 0.5 * 0.5 = 0.25.
    Step(tweens, 0.4f);
    EXPECT_NEAR(x.Value, 0.16f, 1e-5f);
    EXPECT_EQ(journal.Count("quarter"), 0);
    Step(tweens, 0.1f);
    EXPECT_NEAR(x.Value, 0.25f, 1e-5f);
    EXPECT_EQ(journal.Count("quarter"), 1);
}

TEST(TweenSequence, TheTutorialHandMovesWhileItShrinks) {
    // Grow, then move to the other tile while shrinking back, then go again.
    TweenManager tweens;
    Probe<Vector3> scale({0.8f, 0.8f, 0.8f});
    Probe<Vector2> position({0.0f, 0.0f});
    int rounds = 0;
    Sequence hand = tweens.NewSequence();
    hand.Append(
            tweens.To(scale.Getter(), scale.Setter(), Vector3{1.0f, 1.0f, 1.0f}, 0.25f).SetEase(Ease::Linear))
        .Append(tweens.To(position.Getter(), position.Setter(), Vector2{100.0f, 0.0f}, 0.5f)
                    .SetEase(Ease::Linear))
        .Join(
            tweens.To(scale.Getter(), scale.Setter(), Vector3{0.8f, 0.8f, 0.8f}, 0.5f).SetEase(Ease::Linear))
        .OnComplete([&] { ++rounds; });
    // Join starts the shrink together with the move at 0.25, so the total is 0.25 + 0.5.
    EXPECT_FLOAT_EQ(hand.Duration(), 0.75f);
    Step(tweens, 0.25f);
    EXPECT_FLOAT_EQ(scale.Value.x, 1.0f);
    EXPECT_FLOAT_EQ(position.Value.x, 0.0f);
    Step(tweens, 0.25f);
    // Halfway through the 0.5 s move. Two tweens drive the same scale, one after the other: the
    // shrink reads its start as 1, after the grow has finished, and is now halfway to 0.8.
    EXPECT_FLOAT_EQ(position.Value.x, 50.0f);
    EXPECT_FLOAT_EQ(scale.Value.x, 0.9f);
    Step(tweens, 0.25f);
    EXPECT_EQ(rounds, 1);
}

TEST(TweenSequence, BuildingRulesAreEnforced) {
    TweenManager tweens;
    LogCapture log;
    Probe<float> x(0.0f), y(0.0f);
    Sequence s = tweens.NewSequence();
    TweenHandle playing = Linear(tweens, y, 1.0f, 1.0f);
    // Appending a sequence to itself is refused with a warning and adds no time, so the duration
    // below is still 1.
    s.Append(Linear(tweens, x, 1.0f, 1.0f)).Append(s);
    EXPECT_TRUE(log.Contains("cannot contain itself"));
    // From here on both the sequence and the separate tween count as started.
    Step(tweens, 0.25f);
    s.Append(Linear(tweens, x, 2.0f, 1.0f));
    EXPECT_TRUE(log.Contains("cannot change once it has started playing"));
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
    tweens.NewSequence().Append(playing);
    EXPECT_TRUE(log.Contains("started playing cannot be nested"));
    // A refused tween is not lost: it keeps playing on its own.
    EXPECT_TRUE(playing.IsPlaying());
    // Endless loops inside a sequence would never let it end: they play once.
    Probe<float> z(0.0f);
    Sequence t = tweens.NewSequence();
    t.Append(Linear(tweens, z, 1.0f, 1.0f).SetLoops(-1));
    EXPECT_TRUE(log.Contains("endless loops cannot be nested"));
    // The nested -1 is treated as one loop, which keeps the length finite at 1 s.
    EXPECT_FLOAT_EQ(t.Duration(), 1.0f);
}
