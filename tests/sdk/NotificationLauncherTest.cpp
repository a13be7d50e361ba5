// A clicked reminder opens the game as a plain argument vector: folder names with spaces, shell
// characters or a leading dash reach the game as they are.
#include "sdk/notifications/NotificationLauncher.h"

#include "common/LogCapture.h"
#include "common/TempFolder.h"
#include "engine/storage/AtomicFile.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;
using sdk::NotificationLauncher;

// Passed on only as text: a shell would split it at the space and the semicolon and expand the $(
// ) part.
const fs::path HostileFolder = "/tmp/a b;touch pwned/$(id)/-x";

TEST(NotificationLauncher, TheGameIsOpenedWithTheNotificationAndTheSameFolders) {
    EXPECT_EQ(NotificationLauncher("/opt/pairpath", HostileFolder).Arguments(7),
              (std::vector<std::string>{"/opt/pairpath", "--notification", "7",
                                        "--data-dir=/tmp/a b;touch pwned/$(id)/-x"}));
    // The value is joined to its option by an equals sign, so a path with a leading dash cannot be
    // taken for another option.
    EXPECT_EQ(NotificationLauncher("/opt/pairpath", "/d", fs::path("-assets")).Arguments(2).back(),
              "--assets=-assets");
    EXPECT_EQ(NotificationLauncher::RunningProgram().filename(), "test_sdk");
}

TEST(NotificationLauncher, TheStartedProgramGetsEachArgumentWhole) {
    testing_support::TempFolder folder;
    auto script = folder.Path() / "game";
    auto record = folder.Path() / "arguments";
    // The script writes the argument count first, then one argument per line, so a split at the
    // space would change both.
    engine::AtomicFile::Write(script,
                              "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" + record.string() + "'\n");
    fs::permissions(script, fs::perms::owner_all);

    auto pid = NotificationLauncher(script, HostileFolder).Launch(12);
    ASSERT_TRUE(pid);
    int status = 0;
    // Launch leaves the child to its caller. The record is complete only once the script has
    // exited.
    ASSERT_EQ(::waitpid(*pid, &status, 0), *pid);
    std::ifstream in(record);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(text, "3\n--notification\n12\n--data-dir=/tmp/a b;touch pwned/$(id)/-x\n");
    EXPECT_FALSE(fs::exists(folder.Path() / "pwned"));

    engine::LogCapture log;
    // A program that cannot be started gives an empty result here, not a child that fails later.
    EXPECT_FALSE(NotificationLauncher(folder.Path() / "missing", "/d").Launch(1));
    EXPECT_TRUE(log.Contains("cannot start"));
}

} // namespace
