/*
 * Checks a challenge that stores when it was last completed and derives the time left from its
 * cooldown. Its state is that local time as text, which LoadState must read back or refuse without
 * changing anything. The last test takes the stamp through real preferences in a temporary folder.
 */
#include "framework/TimedChallenge.h"

#include "common/TempFolder.h"
#include "engine/storage/Prefs.h"
#include "framework/saving/PrefsSaveManager.h"

#include <chrono>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

using namespace Framework::Utility;
using namespace std::chrono;
using Local = TimedChallenge::LocalTime;

namespace {

Local At(int y, unsigned m, unsigned d, int hh, int mm, int ss) {
    return Local(local_days(year(y) / month(m) / day(d))) + hours(hh) + minutes(mm) + seconds(ss);
}

TEST(TimedChallengeTest, NeverCompletedIsHugelyOverdueAndCompletingOpensTheCooldown) {
    TimedChallenge challenge("DailyPuzzle");
    EXPECT_EQ(challenge.SaveIdentifier(), "DailyPuzzle");
    EXPECT_EQ(challenge.LastChallenge, TimedChallenge::MinValue());
    // The default stamp lies in year 1, so the remaining time is more than 2000 years below zero.
    EXPECT_LT(challenge.RemainingTime(), -hours(24 * 365 * 2000));
    challenge.CompleteChallenge();
    EXPECT_LE(challenge.RemainingTime(), hours(24));
    // The clock runs on between the two calls, so a few seconds of slack are allowed.
    EXPECT_GT(challenge.RemainingTime(), hours(24) - seconds(5));
    // The cooldown is applied when the time is asked for, so changing it also affects a stamp
    // already set.
    challenge.Cooldown = hours(1);
    EXPECT_LE(challenge.RemainingTime(), hours(1));
}

TEST(TimedChallengeTest, StateIsTheInvariantGeneralForm) {
    TimedChallenge challenge("c");
    EXPECT_EQ(challenge.GetState(), "01/01/0001 00:00:00");
    // The text has whole seconds, so the 750 ms are dropped.
    challenge.LastChallenge = At(2024, 3, 5, 17, 8, 9) + milliseconds(750);
    EXPECT_EQ(challenge.GetState(), "03/05/2024 17:08:09");
}

TEST(TimedChallengeTest, ReadsTheInvariantFormsAndRefusesOthers) {
    struct Case {
        const char* Text;
        Local Expected;
    };
    // The month comes first, and a missing time or missing seconds count as zero. 5 PM becomes
    // hour 17, and 12 AM becomes hour 0.
    for (const auto& c :
         {Case{"03/05/2024 17:08:09", At(2024, 3, 5, 17, 8, 9)},
          Case{"3/5/2024 7:08:09", At(2024, 3, 5, 7, 8, 9)}, Case{"03/05/2024", At(2024, 3, 5, 0, 0, 0)},
          Case{"03/05/2024 17:08", At(2024, 3, 5, 17, 8, 0)},
          Case{"03/05/2024 5:08:09 PM", At(2024, 3, 5, 17, 8, 9)},
          Case{"03/05/2024 12:00:00 AM", At(2024, 3, 5, 0, 0, 0)},
          Case{"2024-03-05T17:08:09", At(2024, 3, 5, 17, 8, 9)},
          Case{"02/29/2024 00:00:00", At(2024, 2, 29, 0, 0, 0)}}) {
        TimedChallenge challenge("c");
        challenge.LoadState(c.Text);
        EXPECT_EQ(challenge.LastChallenge, c.Expected) << c.Text;
    }
    // Refused are impossible dates, hour 24, two-digit years, trailing text and 13 combined with
    // PM.
    for (const char* bad : {"", "yesterday", "13/01/2024 00:00:00", "02/30/2024", "01/01/2024 24:00:00",
                            "01/01/24", "01/01/2024 10:00:00 junk", "01/01/2024 13:00:00 PM"}) {
        TimedChallenge challenge("c");
        EXPECT_THROW(challenge.LoadState(bad), std::runtime_error) << bad;
        EXPECT_EQ(challenge.LastChallenge, TimedChallenge::MinValue()) << "nothing changes";
    }
}

class TimedChallengeSaving : public ::testing::Test {
protected:
    void SetUp() override { engine::Prefs::Open(_folder.Path()); }
    // Runs before the fixture's members are destroyed, so the preferences are closed while their
    // folder still exists.
    void TearDown() override { engine::Prefs::Close(); }
    PrefsSaveManager saves;

private:
    testing_support::TempFolder _folder;
};

TEST_F(TimedChallengeSaving, StampSurvivesASaveToTheSecond) {
    TimedChallenge first("DailyPuzzle");
    bool isDefault = false;
    // With nothing stored yet, the load reports the default through the flag.
    saves.LoadState(first, isDefault);
    EXPECT_TRUE(isDefault);
    EXPECT_EQ(first.LastChallenge, TimedChallenge::MinValue()) << "the first-start state keeps the default";

    first.CompleteChallenge();
    saves.SaveState(first);
    EXPECT_TRUE(engine::Prefs::HasKey("DailyPuzzle"));

    TimedChallenge second("DailyPuzzle");
    saves.LoadState(second, isDefault);
    EXPECT_FALSE(isDefault);
    // The fraction of a second was lost in the saved text, so the original is floored before
    // comparing.
    EXPECT_EQ(second.LastChallenge, floor<seconds>(first.LastChallenge));
}

} // namespace
