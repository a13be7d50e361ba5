/*
 * Checks where the game's data folder lies, which file names inside it are accepted, and how whole
 * files are written and read back. The tests work on real folders under temporary paths, so they
 * look at what ends up on disk as well as at return values. DataFolder keeps its current path
 * between calls: Initialize sets it, and Path and File then answer from it, so the tests that use
 * those two initialize first. Log lines are captured where a refusal or failure must also be
 * reported.
 */
#include "engine/storage/DataFolder.h"

#include "common/LogCapture.h"
#include "common/TempFolder.h"
#include "engine/storage/AtomicFile.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>

using engine::AtomicFile;
using engine::DataFolder;
using engine::LogCapture;
namespace fs = std::filesystem;

namespace {

// Sets an environment variable for one test and puts the old value back.
class EnvironmentVariable {
public:
    // A null value unsets the variable, which is a different state from an empty one. The name is
    // kept as a bare pointer, so it must outlive this object; the tests pass literals.
    EnvironmentVariable(const char* name, const char* value) : _name(name) {
        if (const char* old = std::getenv(name)) {
            // Copied into a string because the setenv or unsetenv below may change the buffer
            // getenv returned.
            _old = old;
        }
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~EnvironmentVariable() {
        if (_old) {
            setenv(_name, _old->c_str(), 1);
        } else {
            unsetenv(_name);
        }
    }
    EnvironmentVariable(const EnvironmentVariable&) = delete;
    EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

private:
    const char* _name;
    std::optional<std::string> _old;
};

// Directory iteration has no fixed order, so comparing the result with a list is dependable for at
// most one entry.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

} // namespace

TEST(DataFolder, DefaultPathFollowsTheEnvironment) {
    struct Case {
        const char* Xdg;
        const char* Home;
        const char* Expected;
    };
    const Case cases[] = {
        {"/srv/data", "/home/player", "/srv/data/pairpath"},
        {nullptr, "/home/player", "/home/player/.local/share/pairpath"},
        {"", "/home/player", "/home/player/.local/share/pairpath"},
        {"relative/data", "/home/player", "/home/player/.local/share/pairpath"},
    };
    for (const auto& c : cases) {
        // Both guards live for one pass of the loop, so the next case starts from the real
        // environment again.
        EnvironmentVariable xdg("XDG_DATA_HOME", c.Xdg);
        EnvironmentVariable home("HOME", c.Home);
        EXPECT_EQ(DataFolder::DefaultPath(), fs::path(c.Expected)) << (c.Xdg ? c.Xdg : "(unset)");
    }
}

TEST(DataFolder, InitializeCreatesTheFolderAndStartsTheLogFile) {
    testing_support::TempFolder temp;
    auto folder = temp.Path() / "nested" / "data";
    EXPECT_EQ(DataFolder::Initialize(folder), folder);
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(DataFolder::Path(), folder);
    EXPECT_EQ(DataFolder::File("config.dat"), folder / "config.dat");
    EXPECT_EQ(DataFolder::File("icons/7.png"), folder / "icons" / "7.png");
    engine::Debug::Log("a line for the file");
    auto log = AtomicFile::ReadText(folder / "pairpath.log");
    ASSERT_TRUE(log);
    EXPECT_NE(log->find("a line for the file"), std::string::npos);

    AtomicFile::Write(temp.Path() / "plain", "x");
    // A regular file stands where the folder should be. The failed call must leave the earlier
    // folder in force, which the next line checks.
    EXPECT_THROW(DataFolder::Initialize(temp.Path() / "plain"), std::runtime_error);
    EXPECT_EQ(DataFolder::Path(), folder);
}

// Cache and icon names may come from a download: none may lead out of the data folder.
TEST(DataFolder, FileNamesThatLeadOutOfTheFolderAreRefused) {
    testing_support::TempFolder temp;
    testing_support::TempFolder outside;
    auto folder = temp.Path() / "data";
    DataFolder::Initialize(folder);
    // By its text "away/icon.png" stays inside the folder; it leads out once the link is followed,
    // so a check of the ".." parts alone would accept it.
    fs::create_directory_symlink(outside.Path(), folder / "away");
    engine::LogCapture log;
    for (auto name : {"/etc/passwd", "../prefs.db", "icons/../../x", "", "away/icon.png"}) {
        EXPECT_EQ(DataFolder::File(name), std::nullopt) << name;
    }
    EXPECT_EQ(log.Count("Refused the data file name"), 5);
}

TEST(AtomicFile, WriteReplacesTheWholeContentAndLeavesNoTemporaryFile) {
    testing_support::TempFolder temp;
    auto path = temp.Path() / "crosspromo.dat";
    // The long text comes first so that a write in place would show: 995 old bytes would remain
    // after "short".
    ASSERT_TRUE(AtomicFile::Write(path, std::string(1000, 'a')));
    ASSERT_TRUE(AtomicFile::Write(path, "short"));
    EXPECT_EQ(AtomicFile::ReadText(path), "short");
    EXPECT_EQ(Names(temp.Path()), std::vector<std::string>{"crosspromo.dat"});

    // Zero bytes in the middle and at the end would be lost if the content were handled as a C
    // string.
    const std::vector<std::uint8_t> bytes = {0x89, 'P', 'N', 'G', 0x00, 0xFF, 0x00};
    ASSERT_TRUE(AtomicFile::Write(temp.Path() / "icon.png", bytes));
    EXPECT_EQ(AtomicFile::ReadBytes(temp.Path() / "icon.png"), bytes);
}

TEST(AtomicFile, FailedWriteKeepsTheOldStateAndSaysWhy) {
    testing_support::TempFolder temp;
    LogCapture log;
    EXPECT_FALSE(AtomicFile::Write(temp.Path() / "missing" / "file", "x"));
    EXPECT_EQ(log.Count("Cannot write"), 1);

    // The rename over a folder fails after the temporary file was written: it must be cleaned up.
    fs::create_directory(temp.Path() / "target");
    AtomicFile::Write(temp.Path() / "target" / "inside", "kept");
    EXPECT_FALSE(AtomicFile::Write(temp.Path() / "target", "new"));
    EXPECT_EQ(AtomicFile::ReadText(temp.Path() / "target" / "inside"), "kept");
    // A leftover temporary file would be listed here beside the folder.
    EXPECT_EQ(Names(temp.Path()), std::vector<std::string>{"target"});
    EXPECT_EQ(log.Count("Cannot write"), 2);
}

TEST(AtomicFile, ReadTellsAMissingFileFromAnUnreadableOne) {
    testing_support::TempFolder temp;
    LogCapture log;
    EXPECT_EQ(AtomicFile::ReadText(temp.Path() / "config.dat"), std::nullopt);
    // Checked before the folder is read below, since that read does log.
    EXPECT_TRUE(log.Lines().empty());
    AtomicFile::Write(temp.Path() / "empty", "");
    EXPECT_EQ(AtomicFile::ReadText(temp.Path() / "empty"), "");
    EXPECT_EQ(AtomicFile::ReadText(temp.Path()), std::nullopt); // a folder
    EXPECT_EQ(log.Count("Cannot read"), 1);
}
