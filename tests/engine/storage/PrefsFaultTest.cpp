// The store under disk faults: every write of a save failing in turn, a disk that fills up, a save file
// without write permission, and a game killed while it saves.
#include "FaultyVfs.h"
#include "common/LogCapture.h"
#include "common/TempFolder.h"
#include "engine/log/PlayerNotices.h"
#include "engine/storage/Prefs.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

using engine::LogCapture;
using engine::PlayerNotices;
using engine::Prefs;
using testing_support::FaultyVfs;
using testing_support::TempFolder;
namespace fs = std::filesystem;

namespace {

constexpr const char* Key = "GameDataSaveId";

// A saved progress text big enough to span several database pages, marked with its round.
std::string State(int round) {
    return "round " + std::to_string(round) + ":" + std::string(20000, static_cast<char>('a' + round % 26));
}

void CopyFolder(const fs::path& from, const fs::path& to) {
    for (const auto& entry : fs::directory_iterator(from)) {
        fs::copy_file(entry.path(), to / entry.path().filename(), fs::copy_options::overwrite_existing);
    }
}

bool HasCorruptCopy(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos) {
            return true;
        }
    }
    return false;
}

class PrefsFaultTest : public ::testing::Test {
protected:
    PrefsFaultTest() { PlayerNotices::Reset(); }
    ~PrefsFaultTest() override {
        Prefs::Close();
        PlayerNotices::Reset();
    }
    TempFolder folder;
};

// A save is one set followed by Save and Close. With the disk failing from each of its writes in turn (and
// staying failed, as when it is pulled out), or failing at just that write, the store that opens next holds
// the old state or the new one, never a mix and never a damaged file; a passing fault is written by the
// retries.
TEST_F(PrefsFaultTest, EveryWriteOfASaveFailingInTurnLeavesTheOldOrTheNewState) {
    Prefs::Open(folder.Path());
    Prefs::SetString(Key, State(1));
    Prefs::SetInt("Round", 1);
    Prefs::Close();

    for (bool forGood : {true, false}) {
        int writes = 0;
        for (int failing = 1;; ++failing) {
            SCOPED_TRACE((forGood ? "failing for good from write " : "failing only at write ") +
                         std::to_string(failing));
            TempFolder trial;
            CopyFolder(folder.Path(), trial.Path());
            {
                FaultyVfs vfs;
                Prefs::Open(trial.Path());
                forGood ? vfs.FailFrom(failing) : vfs.FailOnly(failing);
                Prefs::SetString(Key, State(2));
                Prefs::SetInt("Round", 2);
                Prefs::Save();
                Prefs::Close();
                writes = vfs.Writes();
                if (vfs.Failures() == 0) {
                    break; // every write of the save went through
                }
            }
            Prefs::Open(trial.Path());
            EXPECT_FALSE(HasCorruptCopy(trial.Path()));
            const auto loaded = Prefs::GetString(Key);
            if (forGood) {
                EXPECT_TRUE(loaded == State(1) || loaded == State(2)) << loaded.substr(0, 12);
                const int round = Prefs::GetInt("Round");
                EXPECT_TRUE(round == 1 || round == 2) << round;
                if (loaded == State(1)) {
                    EXPECT_EQ(round, 1) << "the round is set after the progress, so it failed too";
                }
            } else {
                EXPECT_EQ(loaded, State(2)) << "the retry wrote what the passing fault refused";
                EXPECT_EQ(Prefs::GetInt("Round"), 2);
            }
            Prefs::Close();
        }
        EXPECT_GT(writes, 3) << "a save is several writes";
    }
}

// A disk of 1.5 MB: the write-ahead log is folded in and cut back often, so a long session keeps saving.
TEST_F(PrefsFaultTest, ASmallDiskKeepsSavingForAWholeSession) {
    FaultyVfs vfs;
    vfs.LimitSpace(folder.Path(), 1'500'000);
    LogCapture log;
    Prefs::Open(folder.Path());
    for (int round = 1; round <= 400; ++round) {
        Prefs::SetString(Key, State(round));
    }
    EXPECT_EQ(vfs.Failures(), 0);
    EXPECT_FALSE(log.Contains("cannot store"));
    Prefs::Close();
    vfs.LimitSpace(folder.Path(), -1);
    Prefs::Open(folder.Path());
    EXPECT_EQ(Prefs::GetString(Key), State(400));
}

// A full disk: each refused set waits in memory and is read back from there; the first failure is logged
// once, the player is told once after a few, and once there is room again everything is written.
TEST_F(PrefsFaultTest, AFullDiskIsRetriedTheLogStaysShortAndThePlayerIsToldOnce) {
    FaultyVfs vfs;
    Prefs::Open(folder.Path());
    Prefs::SetString(Key, State(1));
    vfs.LimitSpace(folder.Path(), 0);
    LogCapture log;
    for (int round = 2; round <= 500; ++round) {
        Prefs::SetString(Key, State(round));
        Prefs::SetInt("Hints", round);
    }
    EXPECT_GT(vfs.Failures(), 0);
    EXPECT_EQ(Prefs::GetString(Key), State(500));
    EXPECT_EQ(Prefs::GetInt("Hints"), 500);
    EXPECT_LE(log.Lines().size(), 4u) << "a failing disk does not flood the log";
    auto notices = PlayerNotices::TakePending();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("can't be saved"), std::string::npos) << notices[0];
    EXPECT_NE(notices[0].find("is full"), std::string::npos) << notices[0];

    vfs.LimitSpace(folder.Path(), -1);
    Prefs::SetInt("Shuffles", 1);
    EXPECT_TRUE(log.Contains("saving works again"));
    Prefs::Close();
    Prefs::Open(folder.Path());
    EXPECT_EQ(Prefs::GetString(Key), State(500));
    EXPECT_EQ(Prefs::GetInt("Hints"), 500);
}

// The disk refuses to the end: closing says which changes are lost.
TEST_F(PrefsFaultTest, ChangesStillRefusedAtCloseAreNamedInTheLog) {
    FaultyVfs vfs;
    Prefs::Open(folder.Path());
    Prefs::SetInt("PlayingGame", 3);
    vfs.FailFrom(1);
    LogCapture log;
    Prefs::SetInt("Hints", 4);
    Prefs::DeleteKey("PlayingGame");
    Prefs::Close();
    EXPECT_TRUE(log.Contains("lost: \"Hints\", \"PlayingGame\"")) << log.Texts().back();
}

// A save file without write permission opens for reading: the progress is there, the player is told at
// once that nothing can be saved, and thousands of sets later that is still one notice and one log line.
TEST_F(PrefsFaultTest, AReadOnlyStoreOpensForReadingAndThePlayerIsToldOnce) {
    Prefs::Open(folder.Path());
    Prefs::SetString(Key, State(3));
    Prefs::Save();
    Prefs::Close();

    FaultyVfs vfs;
    vfs.OpenDatabasesReadOnly(true);
    LogCapture log;
    Prefs::Open(folder.Path());
    EXPECT_EQ(Prefs::GetString(Key), State(3));
    EXPECT_TRUE(log.Contains("is read-only"));
    for (int round = 0; round < 3000; ++round) {
        Prefs::SetInt("Timer", round);
    }
    EXPECT_EQ(Prefs::GetInt("Timer"), 2999);
    EXPECT_EQ(log.Count("Prefs: cannot store"), 1);
    auto notices = PlayerNotices::TakePending();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("read-only"), std::string::npos) << notices[0];
}

// The child side of the kill test: saves round after round into the folder it is given, telling the parent
// on descriptor 3 after each round, until it is killed.
TEST(PrefsKillChild, SavesUntilKilled) {
    const char* target = std::getenv("PAIRPATH_PREFS_KILL_FOLDER");
    if (target == nullptr) {
        GTEST_SKIP() << "run by PrefsFaultTest.KilledWhileSavingTheStoreHoldsAWholeRound";
    }
    Prefs::Open(target);
    const int start = Prefs::GetInt("Round");
    for (int round = start + 1;; ++round) {
        Prefs::SetString(Key, State(round));
        Prefs::SetInt("Round", round);
        if (round % 7 == 0) {
            Prefs::Save();
        }
        char done = 1;
        if (::write(3, &done, 1) != 1) {
            _exit(1);
        }
    }
}

pid_t StartSavingChild(const fs::path& folder, int& progress) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 3);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    std::string exe = fs::read_symlink("/proc/self/exe").string();
    std::string filter = "--gtest_filter=PrefsKillChild.SavesUntilKilled";
    std::string env = "PAIRPATH_PREFS_KILL_FOLDER=" + folder.string();
    std::vector<char*> args{exe.data(), filter.data(), nullptr};
    std::vector<char*> envs{env.data()};
    for (char** e = environ; *e != nullptr; ++e) {
        envs.push_back(*e);
    }
    envs.push_back(nullptr);
    pid_t child = -1;
    if (posix_spawn(&child, exe.c_str(), &actions, nullptr, args.data(), envs.data()) != 0) {
        child = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    progress = pipeEnds[0];
    return child;
}

// A few hundred games killed with SIGKILL at random moments while saving: each time the store opens
// undamaged, every round the child finished is there, and the progress text is whole: the one of the
// stored round, or of the next one when the kill fell between the two sets.
TEST_F(PrefsFaultTest, KilledWhileSavingTheStoreHoldsAWholeRound) {
    std::mt19937 random(20261224);
    int lastRound = 0;
    for (int trial = 0; trial < 200; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        int progress = -1;
        pid_t child = StartSavingChild(folder.Path(), progress);
        ASSERT_GT(child, 0);
        // Let it finish a random number of rounds; it is in the middle of the next one when it dies.
        int rounds = std::uniform_int_distribution<int>(1, 12)(random);
        char buffer[16];
        int seen = 0;
        while (seen < rounds) {
            auto count = ::read(progress, buffer, std::min<int>(rounds - seen, sizeof(buffer)));
            if (count <= 0) {
                break;
            }
            seen += static_cast<int>(count);
        }
        ::kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ::close(progress);
        ASSERT_EQ(seen, rounds) << "the child stopped saving by itself";

        Prefs::Open(folder.Path());
        ASSERT_FALSE(HasCorruptCopy(folder.Path()));
        const int round = Prefs::GetInt("Round");
        EXPECT_GE(round, lastRound + rounds) << "a round the child finished was lost";
        const auto text = Prefs::GetString(Key);
        EXPECT_TRUE(text == State(round) || text == State(round + 1))
            << text.substr(0, 12) << " at " << round;
        lastRound = round;
        Prefs::Close();
    }
}

} // namespace
