// One level played by the game player over a real board: its start from the catalogue, the timer and its
// two switches, the win with the next level opened and saved, time-outs and bombs with their continues,
// pausing, aborting, restarting, the aids and the picture sets.
#include "board/BoardSocket.h"
#include "board/BombBoardItem.h"
#include "engine/async/Await.h"
#include "engine/storage/Prefs.h"
#include "play/PlayFixture.h"

#include <chrono>
#include <set>

namespace play_testing {
namespace {

using pairpath::GamePlayer;
using State = GamePlayer::GameState;

// Each test calls MakeCatalogue before MakePlayer. A level entry lists its height, bomb count,
// shifting rule and picture set, and trailing values may be left out: {8, 3} is eight rows with
// three bombs. The second argument is the number of open levels, the third the seconds on the
// clock, 200 where a test leaves it out.
class GamePlayerTest : public PlayFixture {
protected:
    int RemainingSeconds() const {
        // The cast drops fractions, so a clock running down smoothly would read 199 right after
        // the start. The timer test still reads 200 after 0.98 s, which shows that the remaining
        // time steps by whole seconds.
        return static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(remaining.Value()).count());
    }
    // The board reports a cleared board, as it does once the last stars have landed.
    void Win() { board->GameCompleted.Invoke(); }
    // Collects the bombs in the board's iteration order, defused ones included, since only the
    // tile's type is looked at. The pointers belong to the tiles on the board, so tests fetch them
    // anew after moving to another level.
    std::vector<pairpath::BombBoardItem*> Bombs() const {
        std::vector<pairpath::BombBoardItem*> bombs;
        for (pairpath::BoardItem* item : board->IterateItems()) {
            // The cast gives null for an ordinary tile, which is then skipped.
            if (auto* bomb = dynamic_cast<pairpath::BombBoardItem*>(item)) {
                bombs.push_back(bomb);
            }
        }
        return bombs;
    }
};

TEST_F(GamePlayerTest, PlayBuildsTheSelectedLevelAndReportsIt) {
    MakeCatalogue({{4}, {8, 0, 1, 1}}, 2);
    MakePlayer();
    int played = 0;
    player->OnPlay.Add([&played](const pairpath::BoardConfig& config) { played = config.Height; });
    // The selection is a zero-based index, while the reports count from one: index 1 is logged as
    // LevelStarted(2).
    selected.SetValue(1);
    player->Play();
    EXPECT_EQ(player->State, State::Playing);
    EXPECT_EQ(played, 8);
    EXPECT_EQ(height.Value(), 8);
    EXPECT_EQ(width.Value(), 7);
    // 8 rows of 7 columns, every cell holding a live tile.
    EXPECT_EQ(LiveTiles(), 56);
    EXPECT_EQ(player->ActiveSet()->Index, 1);
    EXPECT_EQ(RemainingSeconds(), 200);
    EXPECT_TRUE(log.Contains("GameInterface: LevelStarted(2)"));

    // A second Play while playing changes nothing.
    const std::string before = Identifiers();
    // The identifiers would differ if the board were dealt again, and the log count would be 2 if
    // the start were reported again.
    player->Play();
    EXPECT_EQ(Identifiers(), before);
    EXPECT_EQ(log.Count("LevelStarted"), 1);
}

TEST_F(GamePlayerTest, TimerCountsOnlyWithBothSwitchesOn) {
    MakeCatalogue({{4}});
    MakePlayer();
    struct Case {
        bool Enable, Force;
        int After;
    };
    // With both switches on, the clock reads 200 at 0.98 s, 199 at 1.03 s and 194 at 6.03 s. With
    // either one off it stays at 200 throughout.
    for (const Case c : {Case{true, true, 199}, Case{false, true, 200}, Case{true, false, 200}}) {
        enableTimer.SetValue(c.Enable);
        forceEnableTimer.SetValue(c.Force);
        // Restart also starts the level when nothing has been played yet, and it puts the clock
        // back to 200, so no case inherits time from the one before.
        player->Restart();
        Seconds(0.98);
        EXPECT_EQ(RemainingSeconds(), 200);
        Seconds(0.05);
        EXPECT_EQ(RemainingSeconds(), c.After) << c.Enable << c.Force;
        Seconds(5);
        EXPECT_EQ(RemainingSeconds(), c.After == 200 ? 200 : 194);
    }
}

TEST_F(GamePlayerTest, WinningOpensTheNextLevelAndSavesIt) {
    auto& data = MakeCatalogue({{4}, {4}, {4}}, 1);
    MakePlayer();
    std::vector<int> unlocked;
    int completed = 0;
    player->OnUnlock.Add([&unlocked](int level) { unlocked.push_back(level); });
    // These checks run inside the event, so they pin the order: the state and the unlocking flag
    // must be set before CompletedGame is raised, because listeners read them there.
    player->CompletedGame.Add([&completed, this] {
        ++completed;
        EXPECT_EQ(player->State, State::Waiting); // the reward screens see the level over
        EXPECT_TRUE(unlocking.Value());
    });
    player->Play();
    Win();
    EXPECT_EQ(completed, 1);
    // OnUnlock passes the zero-based index of the opened level, here the second one, whereas
    // LevelCompleted(1) names the level just won, counted from one.
    EXPECT_EQ(unlocked, std::vector<int>{1});
    EXPECT_FALSE(data.LevelDatas[1]->IsLocked().Value());
    // The fragment covers two neighbouring levels: the one just opened and the one after it, which
    // must stay locked. A win opens a single level.
    EXPECT_NE(engine::Prefs::GetString("GameDataSaveId")
                  .find(R"({"Stars":0,"Locked":false},{"Stars":0,"Locked":true})"),
              std::string::npos);
    EXPECT_TRUE(log.Contains("GameInterface: LevelCompleted(1)"));
    EXPECT_TRUE(log.Contains("Done"));
}

TEST_F(GamePlayerTest, WinningOpensNothingWhenTheNextLevelIsOpenOrMissing) {
    auto& data = MakeCatalogue({{4}, {4}}, 2);
    MakePlayer();
    int unlocks = 0;
    player->OnUnlock.Add([&unlocks](int) { ++unlocks; });
    // Set beforehand so that the win has to clear it; a flag left over from an earlier win would
    // otherwise announce an unlock that did not happen.
    unlocking.SetValue(true);
    player->Play();
    Win();
    EXPECT_FALSE(unlocking.Value());
    EXPECT_FALSE(engine::Prefs::HasKey("GameDataSaveId")); // the open successor is not saved again

    player->NextLevel(); // the last level
    Win();
    EXPECT_FALSE(unlocking.Value());
    EXPECT_EQ(unlocks, 0);
    EXPECT_FALSE(data.LevelDatas[1]->IsLocked().Value());
}

TEST_F(GamePlayerTest, AWholeLevelPlayedByItselfIsWon) {
    MakeCatalogue({{4, 0, 1}, {4}}, 1);
    MakePlayer();
    int completed = 0;
    player->CompletedGame.Add([&completed] { ++completed; });
    player->Play();
    Frames(30);
    // Test starts a play-through that makes the moves itself and ends on its own once the level is
    // won, so IsTesting is false again without a call to stop it.
    player->Test();
    EXPECT_TRUE(player->IsTesting());
    Seconds(15);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(player->IsTesting());
    EXPECT_EQ(player->State, State::Waiting);
    EXPECT_FALSE(catalogue->LevelDatas[1]->IsLocked().Value());
    EXPECT_GT(stars.Value(), 0);
}

TEST_F(GamePlayerTest, PausingCancelsThePlayThroughAndStopsTheClock) {
    MakeCatalogue({{8}});
    MakePlayer();
    player->Play();
    Frames(30);
    player->Test();
    Seconds(0.25);
    player->Pause();
    EXPECT_EQ(player->State, State::Paused);
    EXPECT_FALSE(player->IsTesting());
    // IsTesting turns false at once, but the cancelled play-through gets this second to wind up
    // and log its message. The clock and the tiles are read only afterwards, so that a late change
    // cannot blur the comparison.
    Seconds(1);
    EXPECT_TRUE(log.Contains("Canceled test!"));
    const int left = RemainingSeconds();
    const int live = LiveTiles();
    Seconds(3);
    EXPECT_EQ(RemainingSeconds(), left);
    EXPECT_EQ(LiveTiles(), live);

    // Hints and shuffles wait for the level to run again.
    const std::string before = Identifiers();
    player->Shuffle();
    EXPECT_EQ(Identifiers(), before);
    player->Resume();
    EXPECT_EQ(player->State, State::Playing);
    player->Shuffle();
    EXPECT_NE(Identifiers(), before);
    Seconds(1.05);
    EXPECT_EQ(RemainingSeconds(), left - 1);
}

TEST_F(GamePlayerTest, PlayWhilePausedReportsTheAbortThenTheNewStart) {
    MakeCatalogue({{4}});
    MakePlayer();
    player->Play();
    player->Pause();
    // Drops the lines of the first start, so that the reports gathered below come from the second
    // Play alone.
    log.Clear();
    player->Play();
    EXPECT_EQ(player->State, State::Playing);
    const auto lines = log.Texts();
    std::vector<std::string> reports;
    for (const auto& line : lines) {
        if (line.starts_with("GameInterface:")) {
            reports.push_back(line);
        }
    }
    EXPECT_EQ(reports,
              (std::vector<std::string>{"GameInterface: LevelAborted()", "GameInterface: LevelStarted(1)"}));

    log.Clear();
    player->Restart();
    EXPECT_TRUE(log.Contains("GameInterface: LevelRestarted(1)"));
    EXPECT_FALSE(log.Contains("LevelAborted"));
    player->StopPlaying();
    // The second call finds no running level and must not report another abort, hence the count of
    // 1 since the log was cleared.
    player->StopPlaying();
    EXPECT_EQ(log.Count("LevelAborted"), 1);
}

TEST_F(GamePlayerTest, ATimeOutContinuedWithMoreSecondsResumesTheSameBoard) {
    MakeCatalogue({{4}}, 1, 3);
    MakePlayer();
    int timeUps = 0;
    player->TimeUp.Add([&timeUps] { ++timeUps; });
    player->Play();
    Seconds(3.1);
    EXPECT_EQ(timeUps, 1);
    EXPECT_EQ(player->State, State::Waiting);
    EXPECT_EQ(RemainingSeconds(), 0);
    const std::string dealt = Identifiers();
    // An expired clock stays at 0 and does not run below it. AddSeconds(30) therefore gives
    // exactly 30, not 28.
    Seconds(2);
    EXPECT_EQ(RemainingSeconds(), 0);

    player->AddSeconds(30);
    EXPECT_EQ(RemainingSeconds(), 30);
    player->ContinueLostGame();
    EXPECT_EQ(player->State, State::Playing);
    EXPECT_EQ(Identifiers(), dealt);
    Seconds(1.05);
    EXPECT_EQ(RemainingSeconds(), 29);
    EXPECT_EQ(timeUps, 1);
}

TEST_F(GamePlayerTest, BombsLandOnRandomCellsAndExplodeTheLevel) {
    MakeCatalogue({{8, 3}});
    MakePlayer();
    // With the clock off, the Waiting state at the end can only come from a bomb, not from a
    // time-out.
    enableTimer.SetValue(false);
    std::set<std::string> layouts;
    for (int i = 0; i < 3; ++i) {
        player->Restart();
        EXPECT_EQ(BombCount(), 3);
        std::string layout;
        for (pairpath::BoardItem* item : board->IterateItems()) {
            layout += dynamic_cast<pairpath::BombBoardItem*>(item) ? 'B' : '.';
        }
        layouts.insert(layout);
    }
    // Two of the three deals may coincide by chance; only three equal layouts fail.
    EXPECT_GT(layouts.size(), 1u);

    int explosions = 0;
    player->BombExploded.Add([&explosions] { ++explosions; });
    player->Pause();
    // The pause lasts longer than the 61 running seconds in which a bomb goes off below, so a bomb
    // that ticked on through it would show up as an explosion.
    Seconds(65); // bombs hold while the level is paused
    EXPECT_EQ(explosions, 0);
    player->Resume();
    Seconds(61);
    EXPECT_GE(explosions, 1);
    EXPECT_EQ(player->State, State::Waiting);
}

// Only a pause holds the bombs: after a time-out, while the level waits for its continue, a bomb counts on
// and goes off.
TEST_F(GamePlayerTest, BombsCountOnWhileATimeOutWaitsForItsContinue) {
    MakeCatalogue({{8, 1}}, 1, 3);
    MakePlayer();
    int explosions = 0;
    player->BombExploded.Add([&explosions] { ++explosions; });
    player->Play();
    Seconds(3.1);
    ASSERT_EQ(player->State, State::Waiting);
    // Must stop the test on failure, because front() on an empty vector is undefined.
    ASSERT_EQ(Bombs().size(), 1u);
    const int left = Bombs().front()->SecondsToExplode();
    Seconds(2);
    EXPECT_EQ(Bombs().front()->SecondsToExplode(), left - 2);
    // Two of the seconds in left have already passed, so this wait runs two seconds beyond the
    // explosion.
    Seconds(left);
    EXPECT_EQ(explosions, 1);
}

TEST_F(GamePlayerTest, EachDefuseStopsOneRunningBombAndRemoveBombsStopsAll) {
    MakeCatalogue({{8, 2}, {8, 3}}, 2);
    MakePlayer();
    player->Play();
    Frames(2);
    auto bombs = Bombs();
    ASSERT_EQ(bombs.size(), 2u);
    EXPECT_TRUE(bombs[0]->ShouldTick() && bombs[1]->ShouldTick());
    player->Diffuse();
    // The booleans add up as integers: 1 means that exactly one bomb still ticks, whichever of the
    // two it is.
    EXPECT_EQ(bombs[0]->ShouldTick() + bombs[1]->ShouldTick(), 1);
    player->Diffuse();
    EXPECT_FALSE(bombs[0]->ShouldTick() || bombs[1]->ShouldTick());
    player->Diffuse(); // nothing left to defuse
    EXPECT_FALSE(bombs[0]->ShouldTick() || bombs[1]->ShouldTick());

    player->StopPlaying();
    player->NextLevel();
    Frames(2);
    player->RemoveBombs();
    for (auto* bomb : Bombs()) {
        EXPECT_FALSE(bomb->ShouldTick());
    }
    // Removed bombs stay on the board as tiles; they only stop ticking.
    EXPECT_EQ(Bombs().size(), 3u);
}

TEST_F(GamePlayerTest, ReplayDealsTheSameBoardAgainWithoutTouchingTheClock) {
    MakeCatalogue({{4}});
    MakePlayer();
    int replays = 0;
    player->OnReplay.Add([&replays] { ++replays; });
    player->Replay(); // nothing runs yet
    EXPECT_EQ(replays, 0);
    player->Play();
    Seconds(2.05);
    (*board->IterateItems().begin())->SetIsFree(true);
    player->Replay();
    EXPECT_EQ(replays, 1);
    // One tile was freed just before, so 16 live tiles show that the replay brought it back. The
    // clock keeps the two seconds already played: 200 - 2 = 198.
    EXPECT_EQ(LiveTiles(), 16);
    EXPECT_EQ(RemainingSeconds(), 198);
    EXPECT_EQ(player->State, State::Playing);
}

TEST_F(GamePlayerTest, TheShiftingRuleRunsAfterEveryMatch) {
    MakeCatalogue({{4, 0, 1}}); // tiles slide left
    MakePlayer();
    player->Play();
    Frames(30);
    const auto move = board->Logic()->TryGetLongestMove();
    ASSERT_TRUE(move);
    // Clicking both ends of a move, one after the other, makes the match. It takes two tiles,
    // which leaves 16 - 2 = 14.
    for (pairpath::BoardSocket* end : {move->Start, move->Stop}) {
        pairpath::BoardItem* tile = end->Child();
        tile->Clicked.Invoke(tile);
    }
    Seconds(3);
    EXPECT_EQ(LiveTiles(), 14);
    // Every row's live tiles are packed against the left side.
    const pairpath::BoardGrid& grid = *board->Elements();
    // The outermost ring of the grid lies around the tiles and is skipped, so the indices run from
    // 1 to the size minus 2.
    for (int y = 1; y < grid.Height() - 1; ++y) {
        bool freeSeen = false;
        for (int x = 1; x < grid.Width() - 1; ++x) {
            const bool isFree = grid.At(x, y)->Child()->IsFree();
            // Fails on a live tile to the right of a free one: live, free, live breaks at the
            // third cell, while live, live, free passes.
            EXPECT_FALSE(freeSeen && !isFree) << x << "," << y;
            freeSeen = freeSeen || isFree;
        }
    }
}

TEST_F(GamePlayerTest, PictureSetsFollowTheLevelOrChangeOnRequest) {
    MakeCatalogue({{4, 0, 0, 7}, {4, 0, 0, 1}}, 2);
    MakePlayer();
    player->Play(); // no set 7: a random switched-on one
    const int first = player->ActiveSet()->Index;
    EXPECT_TRUE(first == 0 || first == 1);
    player->ChangePictures();
    EXPECT_NE(player->ActiveSet()->Index, first);
    EXPECT_TRUE(log.Contains("Change pictures!"));

    // With only the level's own set left, changing finds nothing to change to.
    imageSets->SetImageSetState(*imageSets->ImageSets()[0], false, saves.get());
    player->NextLevel();
    EXPECT_EQ(player->ActiveSet()->Index, 1);
    EXPECT_THROW(player->ChangePictures(), std::out_of_range);
    imageSets->SetImageSetState(*imageSets->ImageSets()[1], false, saves.get());
    // Needed because Play does nothing while a level is running, so the call below would return
    // without looking for a picture set.
    player->StopPlaying();
    // Caught by hand because the message is checked too; EXPECT_THROW compares only the type.
    try {
        player->Play();
        FAIL() << "played without picture sets";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "List size is 0, cant randomize!!");
    }
}

TEST_F(GamePlayerTest, ASelectedLevelBeyondTheCataloguePlaysTheLastOne) {
    MakeCatalogue({{4}, {8}}, 2);
    MakePlayer();
    selected.SetValue(9);
    player->Play();
    // The corrected index is written back to the shared selection, not just used for this one
    // start. Index 9 appears in the log as level 10, and the last index, 1, as level 2.
    EXPECT_EQ(selected.Value(), 1);
    EXPECT_EQ(height.Value(), 8);
    EXPECT_TRUE(log.Contains("Level 10 is not in the catalogue of 2 levels; playing level 2"));
}

} // namespace
} // namespace play_testing
