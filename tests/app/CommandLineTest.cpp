// The pairpath command line: the options of a screenshot run, and exit codes for help, version and bad
// flags; the help lists the keys.
#include "app/CommandLine.h"

#include "common/TempFolder.h"
#include "sdk/notifications/NotificationLauncher.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using pairpath::ParseCommandLine;

namespace {

// Runs argument lists through ParseCommandLine inside the test process and checks the options, the
// exit code and the printed text that come back. Every list goes through Parse, which puts a
// program name in front because real arguments start at index 1. The argv pointers are taken only
// after that insert, since inserting can move the strings, and they point into the by-value list,
// which lives until the call returns.
pairpath::CommandLine Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "pairpath");
    std::vector<char*> argv;
    for (auto& a : args) {
        argv.push_back(a.data());
    }
    return ParseCommandLine(static_cast<int>(argv.size()), argv.data());
}

TEST(CommandLine, ScreenshotRunOptions) {
    // The two heights must not be mixed up: --window-height 1920 lands in Height, --height 6 in
    // BoardHeight.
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
    EXPECT_EQ(defaults.Scene, "loader");
    EXPECT_FALSE(defaults.Level);
    // An absent backend reads as false, while an absent screenshot below is an empty string.
    EXPECT_FALSE(defaults.Backend);
    EXPECT_FALSE(defaults.DeliverReminders);
    EXPECT_TRUE(defaults.Screenshot.empty());
    // Zero can only come from the default, as an explicit --window-width 0 is refused with exit
    // code 2.
    EXPECT_EQ(defaults.Width, 0); // chosen from the display
}

TEST(CommandLine, ServicesOptions) {
    auto o = Parse({"--backend", "http://127.0.0.1:8765", "--link", "https://pairpath.example/l/3",
                    "--notification", "4", "--deliver-reminders"});
    EXPECT_FALSE(o.ExitCode);
    EXPECT_EQ(o.Backend, "http://127.0.0.1:8765");
    EXPECT_EQ(o.Link, "https://pairpath.example/l/3");
    EXPECT_EQ(o.Notification, 4);
    EXPECT_TRUE(o.DeliverReminders);
    EXPECT_EQ(Parse({"--notification", "0"}).ExitCode, 2);
    EXPECT_EQ(Parse({"--notification", "soon"}).ExitCode, 2);
}

// What a clicked reminder starts the game with (sdk::NotificationLauncher) reads back as it was meant.
TEST(CommandLine, TheLaunchOfAClickedReminderParses) {
    testing_support::TempFolder assets; // the option wants a folder that is there
    // The data folder starts with a dash and holds a space and a semicolon, so it must be read as
    // one value and not as a flag.
    auto arguments = sdk::NotificationLauncher("pairpath", "-data dir;x", assets.Path()).Arguments(5);
    // Parse adds its own program name, so the launcher's leading one is dropped.
    arguments.erase(arguments.begin());
    auto o = Parse(arguments);
    EXPECT_FALSE(o.ExitCode);
    EXPECT_EQ(o.Notification, 5);
    EXPECT_EQ(o.DataDir, "-data dir;x");
    EXPECT_EQ(o.Assets, assets.Path().string());
}

TEST(CommandLine, BadInputEndsWithTwoAndHelpWithZero) {
    // 4294967297 is 2^32 + 1; cut to 32 bits it would pass as 1 frame.
    for (const auto& bad : std::vector<std::vector<std::string>>{{"--frames", "4294967297"},
                                                                 {"--no-such-flag"},
                                                                 {"--frames", "-3"},
                                                                 {"--window-width", "0"},
                                                                 {"--frames", "many"},
                                                                 {"--screenshot"},
                                                                 {"--level", "0"}}) {
        EXPECT_EQ(Parse(bad).ExitCode, 2) << bad[0];
    }
    testing::internal::CaptureStdout();
    EXPECT_EQ(Parse({"--help"}).ExitCode, 0);
    const std::string help = testing::internal::GetCapturedStdout();
    // The space after each single letter matters: a bare "S" would already be found in "Space".
    for (const char* key :
         {"Arrow keys", "Enter, Space", "Tab", "Escape", "Ctrl+Q", "H ", "S ", "D ", "P "}) {
        EXPECT_NE(help.find(key), std::string::npos) << key;
    }
    testing::internal::CaptureStdout();
    EXPECT_EQ(Parse({"--version"}).ExitCode, 0);
    // The whole output is compared, so one extra line fails.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Pairpath " PAIRPATH_VERSION "\n");
}

// Heights whose board has no room for cells (1, 2) or an odd number of tiles (7, 9) are refused with the
// heights that can be played; the others are taken.
TEST(CommandLine, BoardHeightMustBePlayable) {
    // 3 lies just below the lowest playable height, and 15, 17 and 19 fall in the gaps after 14;
    // "0" and "x" must bring the same list.
    for (const char* refused : {"1", "2", "3", "15", "17", "19", "0", "x"}) {
        SCOPED_TRACE(refused);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(Parse({"--height", refused}).ExitCode, 2);
        const std::string message = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(message.find("playable heights: 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16, 18, 20"),
                  std::string::npos)
            << message;
    }
    // 4 and 20 are the ends of the playable list, 7 and 9 odd heights inside it.
    for (const char* taken : {"4", "7", "9", "20"}) {
        EXPECT_EQ(Parse({"--height", taken}).BoardHeight, std::stoi(taken));
    }
}

} // namespace
