/*
 * Drives a TweenManager by hand and checks what tweens write, which callbacks fire and in what
 * order, when tweens are completed, paused, killed or lose their target. Probes supply the getters
 * and setters and count the writes, so a test can tell a stopped tween from one that writes the
 * same value again, while a Journal records callbacks by name. A tween is reached either through
 * its handle or through its target, an address used as a key. Several tests make these calls from
 * inside callbacks, while the manager is in the middle of its own Update.
 */
#include "engine/tween/TweenManager.h"

#include "TweenProbe.h"
#include "common/LogCapture.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>
#include <stdexcept>

using engine::Ease;
using engine::LogCapture;
using engine::LoopType;
using engine::Sequence;
using engine::TweenHandle;
using engine::TweenManager;
using engine::Vector3;
using tween_test::Journal;
using tween_test::Probe;
using tween_test::Step;

namespace {

// Two objects whose addresses serve as keys.
struct Tile {
    // Getters and setters keep a pointer to their probe, so a Tile has to stay in place for as
    // long as a tween uses it.
    Probe<Vector3> Scale{Vector3::One()};
    Probe<float> Alpha{1.0f};
};

} // namespace

TEST(TweenManager, CompleteAndKillFindTheTargetsTweens) {
    TweenManager tweens;
    Tile a, b;
    Journal journal;
    tweens.To(a.Scale.Getter(), a.Scale.Setter(), Vector3::Zero(), 0.5f)
        .SetTarget(&a)
        .OnComplete(journal.Note("a scale"));
    tweens.To(a.Alpha.Getter(), a.Alpha.Setter(), 0.0f, 0.5f)
        .SetTarget(&a)
        .OnComplete(journal.Note("a alpha"));
    // Linear, so that half of the duration puts the scale exactly halfway from 1 to 0.
    TweenHandle bScale = tweens.To(b.Scale.Getter(), b.Scale.Setter(), Vector3::Zero(), 0.5f)
                             .SetEase(Ease::Linear)
                             .SetTarget(&b)
                             .OnComplete(journal.Note("b complete"))
                             .OnKill(journal.Note("b kill"));
    Step(tweens, 0.25f);
    EXPECT_TRUE(tweens.IsTweening(&a));

    // Both of a's tweens jump to their end and are counted; b's tween keeps its place at 0.5.
    EXPECT_EQ(tweens.Complete(&a), 2);
    EXPECT_EQ(a.Scale.Value, Vector3::Zero());
    EXPECT_EQ(a.Alpha.Value, 0.0f);
    EXPECT_EQ(journal.Events, (std::vector<std::string>{"a scale", "a alpha"})); // oldest first
    EXPECT_FALSE(tweens.IsTweening(&a));
    EXPECT_TRUE(tweens.IsTweening(&b));
    EXPECT_EQ(b.Scale.Value, (Vector3{0.5f, 0.5f, 0.5f}));

    // Kill leaves the value where it stands and fires OnKill but not OnComplete. The further half
    // second below must not move b either.
    EXPECT_EQ(tweens.Kill(&b), 1);
    EXPECT_EQ(journal.Count("b kill"), 1);
    EXPECT_EQ(journal.Count("b complete"), 0);
    EXPECT_FALSE(bScale.IsActive());
    Step(tweens, 0.5f);
    EXPECT_EQ(b.Scale.Value, (Vector3{0.5f, 0.5f, 0.5f}));
    // Tweens that have completed are no longer found by their target, and a null target matches
    // nothing.
    EXPECT_EQ(tweens.Kill(&a), 0);
    EXPECT_EQ(tweens.Kill(nullptr), 0);
}

TEST(TweenManager, KillWithCompleteRunsTheEnd) {
    TweenManager tweens;
    Tile tile;
    Journal journal;
    tweens.To(tile.Alpha.Getter(), tile.Alpha.Setter(), 0.0f, 1.0f)
        .SetTarget(&tile)
        .OnComplete(journal.Note("complete"));
    Step(tweens, 0.1f);
    // With true the tween first jumps to its end value and fires OnComplete. A plain Kill, as in
    // the test above, does neither.
    EXPECT_EQ(tweens.Kill(&tile, true), 1);
    EXPECT_EQ(tile.Alpha.Value, 0.0f);
    EXPECT_EQ(journal.Count("complete"), 1);
}

TEST(TweenManager, PausedTweensAreTweeningButNotPlaying) {
    TweenManager tweens;
    Tile tile;
    TweenHandle fade = tweens.To(tile.Alpha.Getter(), tile.Alpha.Setter(), 0.0f, 1.0f)
                           .SetEase(Ease::Linear)
                           .SetTarget(&tile);
    Step(tweens, 0.25f);
    // Pausing keeps the tween and its position. The quarter second that follows passes without
    // effect, so the value stays at 1 - 0.25 = 0.75.
    EXPECT_EQ(tweens.Pause(&tile), 1);
    Step(tweens, 0.25f);
    EXPECT_FLOAT_EQ(tile.Alpha.Value, 0.75f);
    EXPECT_TRUE(tweens.IsTweening(&tile));
    EXPECT_FALSE(tweens.IsPlaying(&tile));
    EXPECT_FALSE(fade.IsPlaying());
    // Play goes on from the kept position: another 0.25 s gives 0.5. If the paused time counted,
    // the value would be 0.25.
    fade.Play();
    EXPECT_TRUE(tweens.IsPlaying(&tile));
    Step(tweens, 0.25f);
    EXPECT_FLOAT_EQ(tile.Alpha.Value, 0.5f);
}

TEST(TweenManager, CompletingThenStartingAgainPulsesFromFullSize) {
    // A hint on a tile in the middle of a scale tween: finish it, then pulse from full size.
    TweenManager tweens;
    Tile tile;
    tile.Scale.Value = Vector3::Zero();
    tweens.To(tile.Scale.Getter(), tile.Scale.Setter(), Vector3::One(), 0.5f).SetTarget(&tile);
    Step(tweens, 0.1f);
    // A tween takes its start from the getter. Without this call the pulse would swing between 0.8
    // and whatever size the first tween had reached, and would come back to that size.
    tweens.Complete(&tile);
    EXPECT_EQ(tile.Scale.Value, Vector3::One());
    tweens.To(tile.Scale.Getter(), tile.Scale.Setter(), Vector3{0.8f, 0.8f, 0.8f}, 0.2f)
        .SetEase(Ease::Linear)
        .SetLoops(4, LoopType::Yoyo)
        .SetTarget(&tile);
    // This is half of the first 0.2 s leg from 1 to 0.8, hence 0.9.
    Step(tweens, 0.1f);
    EXPECT_NEAR(tile.Scale.Value.x, 0.9f, 1e-5f);
}

TEST(TweenManager, TweensStartedByACompletionAreNotCompletedWithIt) {
    // The picture change: shrink, and on completion grow back. Completing the tile's tweens finishes the
    // shrink; the grow it starts keeps running.
    TweenManager tweens;
    Tile tile;
    TweenHandle grow;
    tweens.To(tile.Scale.Getter(), tile.Scale.Setter(), Vector3::Zero(), 0.5f)
        .SetTarget(&tile)
        .OnComplete([&] {
            grow = tweens.To(tile.Scale.Getter(), tile.Scale.Setter(), Vector3::One(), 0.5f).SetTarget(&tile);
        });
    // The grow has the same target and is already alive before Complete returns. The count of 1
    // and the scale still at zero show that it was left alone.
    EXPECT_EQ(tweens.Complete(&tile), 1);
    EXPECT_EQ(tile.Scale.Value, Vector3::Zero());
    EXPECT_TRUE(grow.IsActive());
    EXPECT_TRUE(tweens.IsTweening(&tile));
}

TEST(TweenManager, DestroyedTargetsTweensDieSilently) {
    TweenManager tweens;
    Tile tile;
    Journal journal;
    TweenHandle h = tweens.To(tile.Alpha.Getter(), tile.Alpha.Setter(), 0.0f, 1.0f)
                        .SetTarget(&tile)
                        .OnUpdate(journal.Note("update"))
                        .OnComplete(journal.Note("complete"))
                        .OnKill(journal.Note("kill"));
    Step(tweens, 0.25f);
    // Taken after the first step, so that the checks below see only what happens once the target
    // is gone.
    int writes = tile.Alpha.Writes;
    journal.Events.clear();
    // Unlike Kill, this fires no callback at all, not even OnKill. The setter points into the
    // object, so a single late write would touch memory that is no longer valid.
    tweens.TargetDestroyed(&tile);
    Step(tweens, 1.0f);
    EXPECT_TRUE(journal.Events.empty());
    EXPECT_EQ(tile.Alpha.Writes, writes);
    EXPECT_FALSE(h.IsActive());
    EXPECT_FALSE(tweens.IsTweening(&tile));
    tweens.TargetDestroyed(&tile); // again, or for an object that never had tweens: nothing happens

    // The object dies inside its own tween's callback: nothing more of that tween runs.
    Tile doomed;
    journal.Events.clear();
    tweens.To(doomed.Alpha.Getter(), doomed.Alpha.Setter(), 0.0f, 0.5f)
        .SetTarget(&doomed)
        .SetLoops(2)
        .OnStepComplete([&] { tweens.TargetDestroyed(&doomed); })
        .OnComplete(journal.Note("complete"))
        .OnKill(journal.Note("kill"));
    // The step ends the first of two loops, so the callback runs while a second loop is still due.
    // The write count is taken after that, and the next step must not raise it.
    Step(tweens, 0.5f);
    writes = doomed.Alpha.Writes;
    Step(tweens, 0.5f);
    EXPECT_TRUE(journal.Events.empty());
    EXPECT_EQ(doomed.Alpha.Writes, writes);
}

TEST(TweenManager, DestroyedTargetInsideASequenceStopsBeingTouched) {
    TweenManager tweens;
    Tile dying, living;
    Journal journal;
    Sequence s = tweens.NewSequence();
    s.Append(tweens.To(dying.Alpha.Getter(), dying.Alpha.Setter(), 0.0f, 1.0f)
                 .SetTarget(&dying)
                 .OnComplete(journal.Note("dying complete")))
        .Join(tweens.To(living.Alpha.Getter(), living.Alpha.Setter(), 0.0f, 1.0f).SetEase(Ease::Linear))
        .OnComplete(journal.Note("sequence complete"));
    Step(tweens, 0.5f);
    EXPECT_FALSE(tweens.IsTweening(&dying)); // by-target queries see root tweens only
    EXPECT_EQ(tweens.Kill(&dying), 0);
    int writes = dying.Alpha.Writes;
    // Unlike the by-target calls above, this also reaches tweens nested in a sequence, because
    // their setters would touch the dead object just the same.
    tweens.TargetDestroyed(&dying);
    // The sequence still ends at 1 s and its living tween reaches 0. The dead target's own
    // completion callback is dropped, which leaves "sequence complete" as the only event.
    Step(tweens, 0.5f);
    EXPECT_EQ(dying.Alpha.Writes, writes);
    EXPECT_EQ(living.Alpha.Value, 0.0f);
    EXPECT_EQ(journal.Events, (std::vector<std::string>{"sequence complete"}));

    // The sequence's own target dying takes the whole sequence, nested tweens included.
    Tile owner;
    Sequence t = tweens.NewSequence().SetTarget(&owner).OnKill(journal.Note("t kill"));
    TweenHandle inner = tweens.To(living.Alpha.Getter(), living.Alpha.Setter(), 1.0f, 1.0f);
    t.Append(inner);
    Step(tweens, 0.25f);
    // The inner tween has no target of its own; it goes because its sequence goes, and again
    // OnKill stays silent.
    tweens.TargetDestroyed(&owner);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(inner.IsActive());
    EXPECT_EQ(journal.Count("t kill"), 0);
    EXPECT_EQ(tweens.ActiveTweens(), 0);
    EXPECT_EQ(tweens.ActiveSequences(), 0);
}

TEST(TweenManager, CapacityGrowsWithAWarning) {
    TweenManager tweens;
    // Room for four tweens and one sequence. The five tweens and two sequences below each exceed
    // it by one, which gives two warnings, one for each kind.
    tweens.SetTweensCapacity(4, 1);
    LogCapture log;
    std::vector<Probe<float>> probes(5);
    for (auto& p : probes) {
        tweens.To(p.Getter(), p.Setter(), 1.0f, 0.5f);
    }
    tweens.NewSequence().AppendInterval(0.5f);
    tweens.NewSequence().AppendInterval(0.5f);
    EXPECT_EQ(log.Count("capacity grows"), 2);
    EXPECT_GT(tweens.TweenCapacity(), 4);
    EXPECT_GT(tweens.SequenceCapacity(), 1);
    EXPECT_EQ(tweens.ActiveTweens(), 5);
    EXPECT_EQ(tweens.ActiveSequences(), 2);
    Step(tweens, 0.5f);
    for (const auto& p : probes) {
        EXPECT_EQ(p.Value, 1.0f);
    }
    EXPECT_EQ(tweens.ActiveTweens(), 0);

    // Room is kept: the same load again warns no more.
    for (auto& p : probes) {
        tweens.To(p.Getter(), p.Setter(), 0.0f, 0.5f);
    }
    EXPECT_EQ(log.Count("capacity grows"), 2);

    // Storage for the start-up capacity exists before any tween does.
    TweenManager game;
    game.SetTweensCapacity(512, 512);
    // Slots are counted for both kinds together: 512 + 512 = 1024.
    EXPECT_GE(game.SlotCount(), 1024u);
}

TEST(TweenManager, KillingAndCompletingFromCallbacksIsSafe) {
    // Each case runs one callback during Update and checks who moved afterwards.
    TweenManager tweens;
    Probe<float> a(0.0f), b(0.0f), c(0.0f);
    Journal journal;
    // The update callbacks capture these handles by reference and are attached only after all
    // three are assigned, since one tween's callback acts on another.
    TweenHandle ha, hb, hc;
    ha = tweens.To(a.Getter(), a.Setter(), 1.0f, 1.0f)
             .SetEase(Ease::Linear)
             .OnComplete(journal.Note("a complete"));
    hb = tweens.To(b.Getter(), b.Setter(), 1.0f, 1.0f).SetEase(Ease::Linear).OnKill(journal.Note("b kill"));
    hc = tweens.To(c.Getter(), c.Setter(), 1.0f, 1.0f)
             .SetEase(Ease::Linear)
             .OnComplete(journal.Note("c complete"));
    // a completes itself and kills b (not yet updated this frame) from its first update.
    ha.OnUpdate([&] {
        ha.Complete();
        hb.Kill();
    });
    // c kills itself from its own update, then completes (a no-op on a dead handle).
    hc.OnUpdate([&] {
        hc.Kill();
        hc.Complete();
    });
    // Tweens are updated in the order they were made. The callback of a therefore runs before b
    // has its turn, and b is never written; c is written once, at 0.25, before it kills itself.
    Step(tweens, 0.25f);
    EXPECT_EQ(a.Value, 1.0f);
    EXPECT_EQ(journal.Count("a complete"), 1);
    EXPECT_EQ(b.Writes, 0);
    EXPECT_EQ(journal.Count("b kill"), 1);
    EXPECT_FLOAT_EQ(c.Value, 0.25f);
    EXPECT_EQ(journal.Count("c complete"), 0);
    EXPECT_EQ(tweens.ActiveTweens(), 0);
    Step(tweens, 1.0f);
    // The two events are "a complete" and "b kill"; the extra second adds none.
    EXPECT_EQ(journal.Events.size(), 2u);
}

TEST(TweenManager, ByTargetOperationsFromInsideTheirOwnCallbacks) {
    TweenManager tweens;
    Tile tile;
    Journal journal;
    // Every kill callback kills the tile's tweens again; each tween still dies once.
    for (int i = 0; i < 3; ++i) {
        tweens.To(tile.Alpha.Getter(), tile.Alpha.Setter(), 0.0f, 1.0f).SetTarget(&tile).OnKill([&] {
            journal.Events.push_back("kill");
            tweens.Kill(&tile);
        });
    }
    // The outer call counts only the tween it killed itself. By the time it goes on to the others,
    // the calls nested in the callbacks have taken them, so three kill events go with a result of
    // 1.
    EXPECT_EQ(tweens.Kill(&tile), 1 + 0); // the first kill's callback took the other two
    EXPECT_EQ(journal.Count("kill"), 3);
    EXPECT_FALSE(tweens.IsTweening(&tile));

    // A completion that completes its target again, and a KillAll from the middle of Update.
    int completes = 0;
    tweens.To(tile.Alpha.Getter(), tile.Alpha.Setter(), 1.0f, 1.0f).SetTarget(&tile).OnComplete([&] {
        ++completes;
        // The tween being completed must not be completed a second time here, or the callback
        // would call itself without end.
        tweens.Complete(&tile);
    });
    tweens.Complete(&tile);
    EXPECT_EQ(completes, 1);
    Probe<float> later(0.0f);
    // KillAll needs no target. It runs in the first tween's update, before the second has had its
    // turn, so the second is never written.
    tweens.To(tile.Alpha.Getter(), tile.Alpha.Setter(), 0.0f, 1.0f).OnUpdate([&] { tweens.KillAll(); });
    tweens.To(later.Getter(), later.Setter(), 1.0f, 1.0f);
    Step(tweens, 0.25f);
    EXPECT_EQ(later.Writes, 0);
    EXPECT_EQ(tweens.ActiveTweens(), 0);
}

TEST(TweenManager, TweensMadeDuringUpdateStartOnTheNextFrame) {
    TweenManager tweens;
    Probe<float> first(0.0f), second(0.0f);
    tweens.To(first.Getter(), first.Setter(), 1.0f, 0.25f).OnComplete([&] {
        // Made while Update is still running, this tween is left out of the current frame. The
        // next 0.25 s is its first, which gives 0.25 rather than 0.5.
        tweens.To(second.Getter(), second.Setter(), 1.0f, 1.0f).SetEase(Ease::Linear);
    });
    Step(tweens, 0.25f);
    EXPECT_EQ(first.Value, 1.0f);
    EXPECT_EQ(second.Writes, 0);
    Step(tweens, 0.25f);
    EXPECT_FLOAT_EQ(second.Value, 0.25f);
}

TEST(TweenManager, FailuresAreLoggedAndContained) {
    TweenManager tweens;
    LogCapture log;
    Probe<float> p(0.0f), other(0.0f);
    // A failing callback is reported and the tween plays on.
    TweenHandle h =
        tweens.To(p.Getter(), p.Setter(), 1.0f, 0.5f).OnUpdate([] { throw std::runtime_error("boom"); });
    // A failing setter stops its tween only.
    int calls = 0;
    // The setter works on the first frame and throws on the second. The error ends this tween
    // alone and does not leave Update.
    tweens.To([] { return 0.0f; },
              [&](float) {
                  if (++calls == 2) {
                      throw std::runtime_error("object gone");
                  }
              },
              1.0f, 0.5f);
    tweens.To(other.Getter(), other.Setter(), 1.0f, 0.5f);
    // Two steps of 0.25 s cover the whole 0.5 s, so the tween with the failing callback and the
    // one made after the failing setter both still reach 1.
    Step(tweens, 0.25f, 2);
    EXPECT_TRUE(log.Contains("a tween callback failed: boom"));
    EXPECT_TRUE(log.Contains("a tween failed and was stopped: object gone"));
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(p.Value, 1.0f);
    EXPECT_EQ(other.Value, 1.0f);
    EXPECT_FALSE(h.IsActive());
}

TEST(TweenManager, StaticFacadeDrivesTheGamesManager) {
    Tile tile;
    engine::Tweens::To(tile.Alpha.Getter(), tile.Alpha.Setter(), 0.0f, 1.0f)
        .SetTarget(&tile)
        .SetEase(Ease::Linear);
    // The arguments are scaled and unscaled time. Step cannot be used, as it needs a manager to be
    // passed in.
    engine::Tweens::Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(tile.Alpha.Value, 0.5f);
    EXPECT_TRUE(engine::Tweens::IsTweening(&tile));
    // The manager behind the facade outlives this test while the tile does not, so the tween has
    // to be removed before returning. KillAll giving 0 confirms that nothing is left behind.
    EXPECT_EQ(engine::Tweens::Kill(&tile), 1);
    EXPECT_EQ(engine::Tweens::KillAll(), 0);
}
