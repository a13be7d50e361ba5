/*
 * Checks PAIRPATH_ASSERT: a failed condition prints its reason, the condition's text and its place
 * before the process dies, and a condition that holds never evaluates the message.
 */
#include "engine/log/Assert.h"

#include "common/LogCapture.h"

#include <gtest/gtest.h>
#include <string>

using engine::Debug;
using engine::LogCapture;

namespace {

int g_messagesBuilt = 0;

std::string Reason() {
    ++g_messagesBuilt;
    return "the reason";
}

} // namespace

TEST(AssertDeathTest, AFailedCheckLogsTheReasonAndWhereThenAborts) {
    const int slots = 3;
    EXPECT_DEATH(PAIRPATH_ASSERT(slots < 2, "Too many slots: " + std::to_string(slots)),
                 "Assertion failed: Too many slots: 3 \\(slots < 2, .*AssertTest\\.cpp:[0-9]+\\)");
}

TEST(AssertDeathTest, ASilencedConsoleStillSaysWhy) {
    Debug::SetConsoleEnabled(false);
    EXPECT_DEATH(PAIRPATH_ASSERT(false, "quiet but not mute"), "Assertion failed: quiet but not mute");
    // EXPECT_DEATH runs its statement in a child process, so this one lives on and must switch the
    // console back on for later tests.
    Debug::SetConsoleEnabled(true);
}

TEST(Assert, AHoldingCheckDoesNothingAndBuildsNoMessage) {
    LogCapture capture;
    g_messagesBuilt = 0;
    PAIRPATH_ASSERT(1 + 1 == 2, Reason());
    EXPECT_EQ(g_messagesBuilt, 0);
    EXPECT_TRUE(capture.Lines().empty());
}
