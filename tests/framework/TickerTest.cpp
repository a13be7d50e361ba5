/*
 * Checks a counter that adds up frame times and reports how many intervals have passed in each
 * update. TickInterval must be set above zero before UpdateTicks, and time that does not make up a
 * tick stays in Elapsed for the next frame.
 */
#include "framework/Ticker.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

using Framework::Utility::Ticker;

namespace {

struct TickCase {
    const char* Name;
    float Interval;
    std::vector<float> Frames;
    std::vector<unsigned int> Ticks; // per frame
    float Leftover;
};

class TickerFrames : public ::testing::TestWithParam<TickCase> {};

TEST_P(TickerFrames, CountsWholeIntervalsAndKeepsTheRest) {
    const auto& c = GetParam();
    Ticker ticker;
    ticker.TickInterval = c.Interval;
    std::vector<unsigned int> ticks;
    for (float frame : c.Frames) {
        ticks.push_back(ticker.UpdateTicks(frame));
    }
    EXPECT_EQ(ticks, c.Ticks);
    // The remainder comes from repeated float sums, so it is compared with a tolerance.
    EXPECT_NEAR(ticker.Elapsed(), c.Leftover, 1e-6);
}

// A tick needs strictly more than one interval. A frame of 2.0 ticks once and leaves 1.0, which is
// not above 1.0 and so waits; the next 0.001 releases it.
INSTANTIATE_TEST_SUITE_P(
    Ticker, TickerFrames,
    ::testing::Values(
        TickCase{"ThreeShortFrames", 1.0f, {0.4f, 0.4f, 0.4f}, {0, 0, 1}, 0.2f},
        TickCase{"ExactTwoIntervalsTicksOnceAndKeepsAFullInterval", 1.0f, {2.0f}, {1}, 1.0f},
        TickCase{"AFullIntervalLeftTicksOnTheNextPositiveFrame", 1.0f, {2.0f, 0.001f}, {1, 1}, 0.001f},
        TickCase{"LongFrameTicksSeveralTimes", 1.0f, {2.5f}, {2}, 0.5f},
        TickCase{"ExactIntervalWaitsForMoreTime", 0.5f, {0.5f, 0.1f}, {0, 1}, 0.1f}),

    [](const ::testing::TestParamInfo<TickCase>& param) { return std::string(param.param.Name); });

TEST(Ticker, NonPositiveIntervalFailsAndChangesNothing) {
    Ticker ticker;
    ticker.TickInterval = 1.0f;
    ticker.UpdateTicks(0.3f);
    for (float interval : {0.0f, -1.0f}) {
        ticker.TickInterval = interval;
        try {
            ticker.UpdateTicks(5.0f);
            FAIL() << "no failure for interval " << interval;
        } catch (const std::logic_error& e) {
            EXPECT_STREQ(e.what(), "Tick interval should be bigger than 0!");
        }
        // Still 0.3: the interval is checked before the frame's 5 seconds are added.
        EXPECT_FLOAT_EQ(ticker.Elapsed(), 0.3f);
    }
}

TEST(Ticker, ResetStartsTheIntervalAgain) {
    Ticker ticker;
    ticker.TickInterval = 1.0f;
    ticker.UpdateTicks(0.9f);
    ticker.Reset();
    // Without the reset, 0.9 + 0.9 would be 1.8 and tick here.
    EXPECT_EQ(ticker.UpdateTicks(0.9f), 0u);
    EXPECT_EQ(ticker.UpdateTicks(0.2f), 1u);
}

} // namespace
