/*
 * Logs one entry through each of four Debug calls and checks that LogCapture holds them in call
 * order with their levels, an exception counting as an error that carries its what() text.
 */
#include "common/LogCapture.h"

#include <gtest/gtest.h>
#include <stdexcept>

using engine::Debug;
using engine::LogCapture;
using engine::LogLevel;

TEST(Debug, CaptureReceivesEveryLevelInOrder) {
    LogCapture capture;
    Debug::Log("one");
    Debug::LogWarning("two");
    Debug::LogError("three");
    Debug::LogException(std::runtime_error("Fail!"));
    auto lines = capture.Lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].Level, LogLevel::Info);
    EXPECT_EQ(lines[1].Level, LogLevel::Warning);
    EXPECT_EQ(lines[2].Text, "three");
    EXPECT_EQ(lines[3].Level, LogLevel::Error);
    EXPECT_TRUE(capture.Contains("Fail!"));
}
