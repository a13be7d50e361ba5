/*
 * Checks that a slicer spaces out its callers by giving each wait its own time slot, a fixed
 * number of milliseconds after the one before. Time moves only when the engine is stepped, so the
 * results do not depend on the machine's speed. The same tests run for WaitPerfect and
 * WaitDrifting, and both must meet the same expectations in these scenarios.
 */
#include "framework/TimeSlicer.h"

#include "engine/async/CancellationToken.h"
#include "engine/core/Engine.h"

#include <gtest/gtest.h>
#include <vector>

using Framework::Utility::TimeSlicer;

namespace {

enum class Kind { Perfect, Drifting };

class TimeSlots : public ::testing::TestWithParam<Kind> {
protected:
    engine::Task<void> Wait(TimeSlicer& slicer, const engine::CancellationToken& token = {}) {
        return GetParam() == Kind::Perfect ? slicer.WaitPerfect(token) : slicer.WaitDrifting(token);
    }
    // Steps until every task is done, noting the slicer's time at which each one was first seen done.
    std::vector<long> CompletionTimes(TimeSlicer& slicer, std::vector<engine::Task<void>>& tasks,
                                      double frame) {
        // -1 marks a task not yet seen done.
        std::vector<long> at(tasks.size(), -1);
        // The limit keeps a task that does not finish from hanging the test; its -1 then fails the
        // caller's comparison.
        for (int guard = 0; guard < 10000; ++guard) {
            bool all = true;
            for (std::size_t i = 0; i < tasks.size(); ++i) {
                // Checked before stepping, so a task that is already complete is noted at the
                // current time and not one frame late.
                if (at[i] < 0 && tasks[i].IsCompleted()) {
                    at[i] = static_cast<long>(slicer.ElapsedMilliseconds());
                }
                all = all && at[i] >= 0;
            }
            if (all) {
                break;
            }
            engine.Step(frame);
        }
        return at;
    }

    engine::Engine engine;
};

TEST_P(TimeSlots, ImmediateCallersGetSuccessiveSlots) {
    TimeSlicer slicer(100);
    std::vector<engine::Task<void>> tasks{Wait(slicer), Wait(slicer), Wait(slicer)};
    EXPECT_EQ(CompletionTimes(slicer, tasks, 0.01), (std::vector<long>{100, 200, 300}));
    for (auto& task : tasks) {
        EXPECT_TRUE(task.IsCompletedSuccessfully());
    }
}

TEST_P(TimeSlots, AnIdleSlicerServesAtOnceAndSpacesTheNextCall) {
    TimeSlicer slicer(100);
    // One idle second passes the first slot at 100 ms. The call is then served at 1000, and the
    // next slot counts from there: 1100, not 200.
    engine.RunFor(1.0, 0.01);
    auto first = Wait(slicer);
    EXPECT_TRUE(first.IsCompleted()) << "its slot is now";
    std::vector<engine::Task<void>> next{Wait(slicer)};
    EXPECT_EQ(CompletionTimes(slicer, next, 0.01), (std::vector<long>{1100}));
}

TEST_P(TimeSlots, ALateCallerIsNotMadeUpFor) {
    TimeSlicer slicer(100);
    std::vector<engine::Task<void>> early{Wait(slicer)};
    EXPECT_EQ(CompletionTimes(slicer, early, 0.01), (std::vector<long>{100}));
    // The clock now stands at 250, past the slot at 200. The first late call is served at once and
    // the second waits until 350, so the grid of full hundreds is not caught up with.
    engine.RunFor(0.15, 0.01);
    std::vector<engine::Task<void>> late{Wait(slicer), Wait(slicer)};
    EXPECT_EQ(CompletionTimes(slicer, late, 0.01), (std::vector<long>{250, 350}));
}

TEST_P(TimeSlots, NeverCompletesBeforeItsSlotOnUnevenFrames) {
    TimeSlicer slicer(33);
    // All eight waits are queued at time zero, so their slots are 33, 66, 99 and so on.
    std::vector<engine::Task<void>> tasks;
    for (int i = 0; i < 8; ++i) {
        tasks.push_back(Wait(slicer));
    }
    auto at = CompletionTimes(slicer, tasks, 1.0 / 60);
    for (int i = 0; i < 8; ++i) {
        EXPECT_GE(at[static_cast<std::size_t>(i)], 33 * (i + 1));
        // A frame lasts about 16.7 ms, so the first frame at or after a slot comes less than 17 ms
        // later.
        EXPECT_LT(at[static_cast<std::size_t>(i)], 33 * (i + 1) + 17)
            << "the first frame at or after the slot";
    }
}

TEST_P(TimeSlots, CancellationEndsTheWait) {
    TimeSlicer slicer(100);
    engine::CancellationTokenSource source;
    auto task = Wait(slicer, source.Token());
    engine.RunFor(0.05, 0.01);
    source.Cancel();
    // The cancellation is looked for after one more frame, well before the slot at 100 ms.
    engine.Step(0.01);
    EXPECT_TRUE(task.IsCanceled());
    auto after = Wait(slicer, source.Token());
    engine.Step(0.01);
    EXPECT_TRUE(after.IsCanceled()) << "a cancelled token fails the wait too";
}

INSTANTIATE_TEST_SUITE_P(TimeSlicer, TimeSlots, ::testing::Values(Kind::Perfect, Kind::Drifting),
                         [](const ::testing::TestParamInfo<Kind>& param) {
                             // These become part of the test names, which may hold letters, digits
                             // and underscores but no spaces.
                             return param.param == Kind::Perfect ? "WaitPerfect" : "WaitDrifting";
                         });

} // namespace
