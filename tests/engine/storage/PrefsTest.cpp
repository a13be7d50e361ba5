/*
 * Tests the store from the outside: typed values, deletion, survival of a killed process, recovery
 * from a damaged file, and the lock that keeps a second copy of the game out. Prefs is one static
 * store, so the fixture opens it on a temporary folder before a test and closes it afterwards, and
 * Reopen makes a test read what reached the disk. Tests that need another process fork one. Those
 * about damage also check the log and the notices shown to the player.
 */
#include "engine/storage/Prefs.h"

#include "common/LogCapture.h"
#include "common/TempFolder.h"
#include "engine/log/PlayerNotices.h"

#include <cmath>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

using engine::LogCapture;
using engine::Prefs;
using engine::PrefsError;
namespace fs = std::filesystem;

namespace {

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override { Prefs::Open(_folder.Path()); }
    // Some tests have closed the store themselves by now, so Close must accept a store that is not
    // open.
    void TearDown() override { Prefs::Close(); }
    const fs::path& Folder() const { return _folder.Path(); }
    void Reopen() {
        Prefs::Close();
        Prefs::Open(Folder());
    }

private:
    testing_support::TempFolder _folder;
};

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Overwrites bytes from the offset on and leaves the rest of the file as it is. Opening for both
// reading and writing does not truncate, but fails for a missing file, which the second open then
// creates.
void WriteFile(const fs::path& path, const std::string& bytes, std::streamoff offset = 0) {
    std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
    if (!out) {
        out.open(path, std::ios::binary | std::ios::out);
    }
    out.seekp(offset);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::vector<fs::path> FilesStartingWith(const fs::path& folder, const std::string& prefix) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with(prefix)) {
            found.push_back(entry.path());
        }
    }
    return found;
}

// Tries to take the folder's lock the way a second copy of the game would, from another process.
bool OtherProcessCanLock(const fs::path& folder) {
    pid_t child = fork();
    if (child == 0) {
        // The child opens the folder anew because flock belongs to the open file description: a
        // descriptor inherited from the parent would share the parent's lock and appear free.
        // LOCK_NB makes a held lock fail at once instead of blocking the test.
        int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
        // _exit leaves without running the test program's exit handlers in the child. The lock, if
        // taken, goes with the process.
        _exit(fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

TEST_F(PrefsTest, TypedValuesRoundTripAndSurviveReopen) {
    // The length is given because the text would otherwise end at the zero byte, as "a".
    const std::string withNul("a\0b", 3);
    Prefs::SetInt("int", -123456);
    Prefs::SetInt("intMax", 2147483647);
    Prefs::SetFloat("float", 0.1f);
    Prefs::SetFloat("nan", std::nanf(""));
    Prefs::SetString("text", "héllo, wörld ✓");
    Prefs::SetString("empty", "");
    Prefs::SetString("nul", withNul);
    Reopen();
    EXPECT_EQ(Prefs::GetInt("int"), -123456);
    EXPECT_EQ(Prefs::GetInt("intMax"), 2147483647);
    EXPECT_EQ(Prefs::GetFloat("float"), 0.1f);
    // NaN equals nothing, itself included, so isnan is used. The default of 1 shows a value that
    // was lost: SQLite stores a NaN bound as a double as NULL.
    EXPECT_TRUE(std::isnan(Prefs::GetFloat("nan", 1.0f)));
    EXPECT_EQ(Prefs::GetString("text"), "héllo, wörld ✓");
    // The default differs from the stored value, so an empty string taken for a missing key would
    // be noticed.
    EXPECT_EQ(Prefs::GetString("empty", "default"), "");
    EXPECT_EQ(Prefs::GetString("nul"), withNul);
    EXPECT_TRUE(Prefs::HasKey("empty"));
}

TEST_F(PrefsTest, EachKeyHoldsOneTypeAndOtherTypesReadAsDefault) {
    Prefs::SetInt("key", 5);
    EXPECT_EQ(Prefs::GetFloat("key", 1.5f), 1.5f);
    EXPECT_EQ(Prefs::GetString("key", "none"), "none");
    // Setting another type replaces the value: the text "5" is not converted back when read as an
    // int, so the default -1 comes out.
    Prefs::SetString("key", "5");
    EXPECT_EQ(Prefs::GetInt("key", -1), -1);
    EXPECT_EQ(Prefs::GetString("key"), "5");
    Prefs::SetFloat("key", 2.5f);
    EXPECT_EQ(Prefs::GetString("key", "none"), "none");
    EXPECT_EQ(Prefs::GetFloat("key"), 2.5f);
    EXPECT_EQ(Prefs::GetInt("missing", 42), 42);
}

TEST_F(PrefsTest, KeysAreDataNeverSql) {
    const std::vector<std::string> keys = {"a'; DROP TABLE prefs; --", "\"quoted\"", "", "ключ",
                                           std::string("x\0y", 3),     "x"};
    // All keys are set before any is read, so that two keys falling together show up. If "x\0y"
    // were cut at its zero byte, "x" would overwrite its 4 with 5.
    for (std::size_t i = 0; i < keys.size(); ++i) {
        Prefs::SetInt(keys[i], static_cast<int>(i));
    }
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(Prefs::GetInt(keys[i], -1), static_cast<int>(i)) << i;
    }
    Prefs::DeleteKey(std::string("x\0y", 3));
    EXPECT_FALSE(Prefs::HasKey(std::string("x\0y", 3)));
    EXPECT_TRUE(Prefs::HasKey("x"));
}

TEST_F(PrefsTest, DeleteKeyAndDeleteAll) {
    Prefs::SetInt("a", 1);
    Prefs::SetString("b", "two");
    Prefs::DeleteKey("a");
    // Deleting a key that does not exist must do nothing.
    Prefs::DeleteKey("never set");
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_EQ(Prefs::GetInt("a", 9), 9);
    EXPECT_TRUE(Prefs::HasKey("b"));
    Prefs::DeleteAll();
    Reopen();
    EXPECT_FALSE(Prefs::HasKey("b"));
    Prefs::SetInt("after", 3);
    EXPECT_EQ(Prefs::GetInt("after"), 3);
}

// The game is killed right after the sets, without Save or Close: every set was already committed.
TEST_F(PrefsTest, SetValuesSurviveAKilledProcess) {
    // The parent lets go of the store before forking: a SQLite connection must not be carried into
    // a child, and the folder's lock would keep the child from opening it.
    Prefs::Close();
    pid_t child = fork();
    if (child == 0) {
        Prefs::Open(Folder());
        Prefs::SetInt("PlayingGame", 7);
        Prefs::SetString("GameDataSaveId", R"({"States":[]})");
        // SIGKILL cannot be caught, so no destructor or exit handler gets a chance to write
        // anything.
        raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Makes sure the child died from the signal; an early exit would mean the sets may not have
    // run.
    ASSERT_TRUE(WIFSIGNALED(status));
    Prefs::Open(Folder());
    EXPECT_EQ(Prefs::GetInt("PlayingGame"), 7);
    EXPECT_EQ(Prefs::GetString("GameDataSaveId"), R"({"States":[]})");
}

// After Save the database file alone holds everything: the write-ahead log was folded in.
TEST_F(PrefsTest, SaveMovesEverythingIntoTheDatabaseFile) {
    for (int i = 0; i < 50; ++i) {
        Prefs::SetInt("key" + std::to_string(i), i);
    }
    // Shows that the log held something before Save, without which the check for 0 bytes below
    // would prove nothing.
    EXPECT_GT(fs::file_size(Folder() / "prefs.db-wal"), 0u);
    Prefs::Save();
    EXPECT_EQ(fs::file_size(Folder() / "prefs.db-wal"), 0u);

    testing_support::TempFolder copy;
    // The log is left behind on purpose: a value that was still there would be missing from the
    // copy, and key49, the last one set, would read as -1.
    fs::copy_file(Folder() / "prefs.db", copy.Path() / "prefs.db");
    Prefs::Open(copy.Path());
    EXPECT_EQ(Prefs::GetInt("key49", -1), 49);
}

TEST_F(PrefsTest, DamagedStoreIsMovedAsideAndAFreshOneStarts) {
    struct Case {
        const char* Name;
        bool Damage; // whether the store counts as damaged
        std::function<void(const fs::path&)> Spoil;
    };
    const std::vector<Case> cases = {
        {"not a database", true, [](const fs::path& db) { WriteFile(db, std::string(8192, 'x')); }},
        {"damaged pages", true,
         [](const fs::path& db) {
             auto size = static_cast<std::size_t>(fs::file_size(db));
             // The first 4096 bytes stay intact, SQLite's 100-byte header among them, so the file
             // still looks like a database and the damage lies in the pages after it. The 200
             // values of 100 bytes make the file longer than that.
             WriteFile(db, std::string(size - 4096, '\xAB'), 4096);
         }},
        {"empty file", false, [](const fs::path& db) { fs::resize_file(db, 0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        testing_support::TempFolder folder;
        Prefs::Open(folder.Path());
        for (int i = 0; i < 200; ++i) {
            Prefs::SetString("key" + std::to_string(i), std::string(100, 'v'));
        }
        Prefs::Save();
        Prefs::Close();
        auto db = folder.Path() / "prefs.db";
        // A log left next to the spoiled file could put good pages back over the damage.
        fs::remove(folder.Path() / "prefs.db-wal");
        fs::remove(folder.Path() / "prefs.db-shm");
        c.Spoil(db);
        // Read before Open, which moves a damaged file away; the copy set aside must match these
        // bytes exactly.
        auto spoiled = ReadFile(db);

        LogCapture log;
        // Clears notices left from before, so that the count below covers this one Open.
        engine::PlayerNotices::Reset();
        Prefs::Open(folder.Path());
        auto aside = FilesStartingWith(folder.Path(), "prefs.db.corrupt-");
        auto told = engine::PlayerNotices::TakePending();
        EXPECT_FALSE(Prefs::HasKey("key0"));
        Prefs::SetInt("fresh", 1);
        EXPECT_EQ(Prefs::GetInt("fresh"), 1);
        if (c.Damage) {
            ASSERT_EQ(aside.size(), 1u);
            EXPECT_EQ(ReadFile(aside[0]), spoiled);
            EXPECT_EQ(log.Count("is damaged"), 1);
            EXPECT_EQ(log.Lines().front().Level, engine::LogLevel::Error);
            ASSERT_EQ(told.size(), 1u) << "the player hears of it once, with the place of the old file";
            EXPECT_NE(told[0].find(aside[0].string()), std::string::npos) << told[0];
        } else {
            EXPECT_TRUE(aside.empty());
            EXPECT_FALSE(log.Contains("is damaged"));
            EXPECT_TRUE(told.empty());
        }
        Prefs::Close();
    }
}

TEST_F(PrefsTest, SecondCopyOnTheSameFolderIsRefused) {
    EXPECT_FALSE(OtherProcessCanLock(Folder()));
    Prefs::Close();
    EXPECT_TRUE(OtherProcessCanLock(Folder()));

    // Another copy holding the lock: opening is refused with a message the game can show.
    int other = ::open(Folder().c_str(), O_RDONLY | O_DIRECTORY);
    // A lock from this same process is enough: flock treats two separate opens of the folder as
    // rivals, whichever process they belong to.
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    try {
        Prefs::Open(Folder());
        ADD_FAILURE() << "opened a folder another copy holds";
    } catch (const PrefsError& error) {
        std::string message = error.what();
        EXPECT_NE(message.find("already running"), std::string::npos) << message;
        EXPECT_NE(message.find(Folder().string()), std::string::npos) << message;
    }
    // A refused Open must not leave a half-open store behind.
    EXPECT_FALSE(Prefs::IsOpen());
    ::close(other);
    // Closing the other descriptor has released its lock, so the same folder opens normally and
    // the refusal has no lasting effect.
    Prefs::Open(Folder());
    EXPECT_TRUE(Prefs::IsOpen());
}

// The lock is on the folder itself: deleting the lock file, which only names the holder, lets nobody in.
TEST_F(PrefsTest, DeletingTheLockFileLetsNoSecondCopyIn) {
    ASSERT_TRUE(fs::exists(Folder() / "pairpath.lock"));
    fs::remove(Folder() / "pairpath.lock");
    EXPECT_FALSE(OtherProcessCanLock(Folder()));
    Prefs::Close();
    EXPECT_TRUE(OtherProcessCanLock(Folder()));
}

TEST_F(PrefsTest, UnusableFolderThrowsAndUseBeforeOpenFallsBack) {
    Prefs::Close();
    WriteFile(Folder() / "file", "x");
    EXPECT_THROW(Prefs::Open(Folder() / "file"), PrefsError);

    // Starts after the failed Open, so its messages are not captured. The 2 expected below are one
    // for the read, which returns its default, and one for the set.
    LogCapture log;
    EXPECT_EQ(Prefs::GetInt("PlayingGame", 3), 3);
    Prefs::SetInt("PlayingGame", 4);
    EXPECT_EQ(log.Count("before Prefs::Open"), 2);
}
