// The pairpath command line: the options of a screenshot run, and exit codes for help and bad flags.
#include "app/CommandLine.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using pairpath::ParseCommandLine;

namespace {

pairpath::CommandLine Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "pairpath");
    std::vector<char*> argv;
    for (auto& a : args) {
        argv.push_back(a.data());
    }
    return ParseCommandLine(static_cast<int>(argv.size()), argv.data());
}

TEST(CommandLine, ScreenshotRunOptions) {
    auto o = Parse({"--headless", "--frames", "30", "--scene", "widgets", "--screenshot", "out/shot.png",
                    "--window-width", "1080", "--window-height", "1920", "--height", "6"});
    EXPECT_FALSE(o.ExitCode);
    EXPECT_TRUE(o.Headless);
    EXPECT_EQ(o.Frames, 30);
    EXPECT_EQ(o.Scene, "widgets");
    EXPECT_EQ(o.Screenshot, "out/shot.png");
    EXPECT_EQ(o.Width, 1080);
    EXPECT_EQ(o.Height, 1920);
    EXPECT_EQ(o.BoardHeight, 6);

    auto defaults = Parse({});
    EXPECT_EQ(defaults.Scene, "game");
    EXPECT_FALSE(defaults.Level);
    EXPECT_TRUE(defaults.Screenshot.empty());
    EXPECT_EQ(defaults.Width, 540);
}

TEST(CommandLine, BadInputEndsWithTwoAndHelpWithZero) {
    for (const auto& bad : std::vector<std::vector<std::string>>{{"--no-such-flag"},
                                                                 {"--frames", "-3"},
                                                                 {"--window-width", "0"},
                                                                 {"--frames", "many"},
                                                                 {"--screenshot"},
                                                                 {"--level", "0"}}) {
        EXPECT_EQ(Parse(bad).ExitCode, 2) << bad[0];
    }
    EXPECT_EQ(Parse({"--help"}).ExitCode, 0);
}

} // namespace
