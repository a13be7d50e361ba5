#include "board/BoardFixture.h"
#include "board/StarBehaviour.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/Time.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"

#include <gtest/gtest.h>
#include <vector>

namespace pairpath::testing {
namespace {

class BoardMatchTest : public BoardFixture {
protected:
    BoardMatchTest() {
        correct = Count(board->OnCorrectConnection);
        incorrect = Count(board->OnIncorrectConnection);
        completed = Count(board->GameCompleted);
        board->GameCompleted.Add([this] { starsAtCompletion = stars.Value(); });
    }

    // Frames until the line has been drawn and taps count again (two seconds at most).
    void UntilInputIsBack() {
        for (int frames = 0; !board->CanInteract() && frames < 120; ++frames) {
            Frames(1);
        }
    }

    int Stars() const {
        int count = 0;
        for (const auto& child : effects->children()) {
            count += child->GetComponent<StarBehaviour>() != nullptr && !child->IsBeingDestroyed() ? 1 : 0;
        }
        return count;
    }

    int correct = 0;
    int incorrect = 0;
    int completed = 0;
    int starsAtCompletion = -1; // the star count when GameCompleted was last raised
};

TEST_F(BoardMatchTest, TappingTheSameTileTwiceLeavesNothingSelected) {
    Build(3, 5);
    Draw({"abcde", "abcde", "fghij"});
    Tap(2, 2);
    EXPECT_EQ(board->StartSocket(), &Cell(2, 2));
    EXPECT_TRUE(Tile(2, 2).IsSelected());
    Tap(2, 2);
    EXPECT_EQ(board->StartSocket(), nullptr);
    EXPECT_FALSE(Tile(2, 2).IsSelected());
    EXPECT_EQ(counts[correct] + counts[incorrect], 0);
}

TEST_F(BoardMatchTest, RefusedPairsRaiseIncorrectAndLeaveNoSelection) {
    struct Case {
        const char* Name;
        std::vector<std::string> Rows;
        GridPoint First;
        GridPoint Second;
    };
    const std::vector<Case> cases = {
        {"different pictures", {"abcde", "abcde", "fghij"}, {1, 1}, {2, 1}},
        // The two a's would need three turns through the free cells between them.
        {"three turns", {"bbbbb", "ba.bb", "bb..b", "bbbab", "bbbbb"}, {2, 2}, {4, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Build(static_cast<int>(c.Rows.size()), 5);
        Draw(c.Rows);
        const int before = counts[incorrect];
        Tap(c.First.X, c.First.Y);
        Tap(c.Second.X, c.Second.Y);
        EXPECT_EQ(counts[incorrect], before + 1);
        EXPECT_EQ(board->StartSocket(), nullptr);
        EXPECT_FALSE(Tile(c.First.X, c.First.Y).IsSelected());
        EXPECT_FALSE(Tile(c.Second.X, c.Second.Y).IsSelected());
        EXPECT_FALSE(Tile(c.First.X, c.First.Y).IsFree());
        EXPECT_EQ(counts[correct], 0);
    }
}

TEST_F(BoardMatchTest, AMatchCountsTheLongestPathAsTheMaximumAndItsOwnCellsAsStars) {
    Build(3, 5);
    // The a's join straight in 5 cells; the b's, the longest move, in 7 cells through the free row.
    Draw({"a...a", "bcdeb", "....."});
    Tap(1, 1);
    Tap(5, 1);

    EXPECT_EQ(maxStars.Value(), 7);
    EXPECT_TRUE(log.Contains("Best path 7, current path 5"));
    EXPECT_TRUE(Tile(1, 1).IsFree());
    EXPECT_TRUE(Tile(5, 1).IsFree());
    EXPECT_FALSE(board->CanInteract());
    EXPECT_EQ(counts[correct], 0);

    Seconds(3);
    EXPECT_EQ(stars.Value(), 5);
    EXPECT_EQ(counts[correct], 1);
    EXPECT_TRUE(board->CanInteract());
    EXPECT_EQ(Stars(), 0);
    EXPECT_EQ(counts[completed], 0);
    EXPECT_FALSE(board->AlmostComplete());
}

TEST_F(BoardMatchTest, TapsWhileTheLineGrowsAreIgnored) {
    Build(3, 5);
    Draw({"a...a", "bcdeb", "bcdeb"});
    Tap(1, 1);
    Tap(5, 1);
    Frames(1);
    ASSERT_FALSE(board->CanInteract());
    Tap(1, 2);
    EXPECT_EQ(board->StartSocket(), nullptr);

    UntilInputIsBack();
    ASSERT_TRUE(board->CanInteract());
    // The stars are still on their way, but the player may go on.
    EXPECT_GT(Stars(), 0);
    Tap(1, 2);
    EXPECT_EQ(board->StartSocket(), &Cell(1, 2));
}

TEST_F(BoardMatchTest, TheLastPairCompletesTheGameOnceItsStarsHaveLanded) {
    Build(3, 5);
    Draw({".....", ".aa..", "....."});
    Tap(2, 2);
    Tap(3, 2);
    EXPECT_TRUE(board->AlmostComplete());
    EXPECT_EQ(counts[completed], 0);
    Seconds(0.5);
    EXPECT_EQ(counts[completed], 0);
    Seconds(2);
    EXPECT_EQ(counts[completed], 1);
    EXPECT_EQ(starsAtCompletion, 2);
    EXPECT_TRUE(board->Logic()->IsGameComplete());
}

TEST_F(BoardMatchTest, CompletionWaitsForTheStarsOfEarlierMatchesToLand) {
    Build(3, 6);
    // The a's join in 8 cells around the b's; the b's, matched as soon as input is back, in 2.
    Draw({"abb..a", "......", "......"});
    Tap(1, 1);
    Tap(6, 1);
    UntilInputIsBack();
    Tap(2, 1);
    Tap(3, 1);
    ASSERT_TRUE(board->AlmostComplete());
    Seconds(5);
    EXPECT_EQ(counts[completed], 1);
    EXPECT_EQ(stars.Value(), 10);
    EXPECT_EQ(starsAtCompletion, 10);
}

TEST_F(BoardMatchTest, TheCompletionHookCanHoldTheGameCompletedBack) {
    Build(3, 5);
    board->TriggerGameCompleted.Add([] { return false; });
    Draw({".....", ".aa..", "....."});
    Tap(2, 2);
    Tap(3, 2);
    Seconds(3);
    EXPECT_EQ(counts[completed], 0);
    EXPECT_EQ(stars.Value(), 2);
    EXPECT_TRUE(board->AlmostComplete());
}

TEST_F(BoardMatchTest, AMatchThatLeavesNoMoveReshufflesBeforeTheLineIsDrawn) {
    Build(4, 4);
    // After the a's only the corner pairs match, and corners need three turns.
    Draw({"bcde", "fagh", "iajk", "elmb"});
    Tap(2, 2);
    Tap(2, 3);
    const auto lines = log.Texts();
    ASSERT_GE(lines.size(), 2U);
    EXPECT_NE(lines[lines.size() - 2].find("Best path"), std::string::npos);
    EXPECT_EQ(lines.back(), "Reshuffle!");
    EXPECT_TRUE(board->Logic()->TryToGetMove());
}

TEST_F(BoardMatchTest, StarsFlyToTheCounterOutsideTheTutorialOnly) {
    for (const int levelIndex : {3, -1}) {
        SCOPED_TRACE(levelIndex);
        level.SetValue(levelIndex);
        Build(3, 5);
        // A 4-cell line: a at (1,1) along the free cells and down to a at (3,2).
        Draw({"a..cd", "bcade", "fghij"});
        Tap(1, 1);
        Tap(3, 2);
        UntilInputIsBack();
        EXPECT_EQ(Stars(), 4);
        Seconds(3);
        EXPECT_EQ(Stars(), 0);
        EXPECT_EQ(stars.Value(), levelIndex >= 0 ? 4 : 0);
    }
}

TEST_F(BoardMatchTest, HintPulsesTheLongestMoveOrReportsThereIsNone) {
    Build(3, 5);
    Draw({"a...a", "bcdeb", "....."});
    Seconds(1);
    BoardItem& b = Tile(1, 2);
    b.SetFree(); // a shrink in progress is finished first, then the pulse starts from full size
    Seconds(0.25);
    auto hint = board->ShowHintAsync();
    ASSERT_TRUE(hint.IsCompleted());
    EXPECT_TRUE(hint.Result());
    EXPECT_EQ(b.transform()->localScale, engine::Vector3::One());
    Seconds(0.1);
    EXPECT_LT(b.transform()->localScale.x, 1.0f);
    EXPECT_GT(b.transform()->localScale.x, 0.8f);
    EXPECT_EQ(Tile(1, 1).transform()->localScale, engine::Vector3::One()); // not part of the hint
    Seconds(0.8);
    EXPECT_EQ(b.transform()->localScale, engine::Vector3::One());

    Draw({".....", ".....", "....."});
    auto none = board->ShowHintAsync();
    ASSERT_TRUE(none.IsCompleted());
    EXPECT_FALSE(none.Result());
}

TEST_F(BoardMatchTest, FreeOrDisabledTilesIgnoreTaps) {
    Build(3, 5);
    Draw({"a.bcd", "bacde", "fghij"});
    int clicked = 0;
    Tile(1, 1).Clicked.Add([&](BoardItem*) { ++clicked; });
    Tile(2, 1).Clicked.Add([&](BoardItem*) { ++clicked; });
    Tap(2, 1);
    Tile(1, 1).SetEnabled(false);
    Tap(1, 1);
    EXPECT_EQ(clicked, 0);
    EXPECT_EQ(board->StartSocket(), nullptr);
    Tile(1, 1).SetEnabled(true);
    Tap(1, 1);
    EXPECT_EQ(clicked, 1);
}

TEST_F(BoardMatchTest, ThePlayThroughClearsTheBoardAndCompletesTheGame) {
    Build(4, 6);
    board->SetSpriteOptions(Pictures(6), false, false, true);
    engine::CancellationTokenSource cancel;
    auto play = board->TestAsync(cancel.Token());
    Seconds(30);
    ASSERT_TRUE(play.IsCompleted());
    EXPECT_TRUE(play.IsCompletedSuccessfully());
    EXPECT_TRUE(board->Logic()->IsGameComplete());
    EXPECT_TRUE(log.Contains("Game completed!"));
    EXPECT_EQ(counts[completed], 1);
    EXPECT_EQ(counts[correct], 12);
    EXPECT_EQ(maxStars.Value(), 0);
    EXPECT_GT(stars.Value(), 0);
    EXPECT_EQ(starsAtCompletion, stars.Value());
}

TEST_F(BoardMatchTest, ThePlayThroughGoesOnAfterAReshuffleInTheMiddleOfTheBoard) {
    Build(4, 4);
    board->SetSpriteOptions(Pictures(8), false, false, false);
    // The e's on the left side are the only move, and once they are gone nothing else matches.
    Draw({"cdbg", "eacf", "gbdh", "efha"});
    log.Clear();
    engine::CancellationTokenSource cancel;
    auto play = board->TestAsync(cancel.Token());
    Seconds(60);
    ASSERT_TRUE(play.IsCompleted());
    EXPECT_TRUE(play.IsCompletedSuccessfully());
    EXPECT_TRUE(log.Contains("Reshuffle!"));
    EXPECT_TRUE(board->Logic()->IsGameComplete());
    EXPECT_EQ(counts[completed], 1);
    EXPECT_EQ(counts[correct], 8);
}

TEST_F(BoardMatchTest, ThePlayThroughStopsWhenCancelled) {
    Build(4, 6);
    board->SetSpriteOptions(Pictures(6), false, false, true);
    engine::CancellationTokenSource cancel;
    auto play = board->TestAsync(cancel.Token());
    Seconds(0.5);
    cancel.Cancel();
    Seconds(2);
    ASSERT_TRUE(play.IsCompleted());
    EXPECT_TRUE(play.IsCanceled());
    EXPECT_FALSE(board->Logic()->IsGameComplete());
    EXPECT_EQ(counts[completed], 0);
}

// The stars of the last match are still popping in when the board goes away with its scene: the match
// ends quietly instead of reaching into the gone controller (a sanitizer build catches the old fault).
TEST_F(BoardMatchTest, AMatchWhoseBoardWasDestroyedWhileItsStarsPopInEndsQuietly) {
    Build(3, 5);
    Draw({".....", ".aa..", "....."});
    Tap(2, 2);
    Tap(3, 2);
    UntilInputIsBack();
    ASSERT_EQ(Stars(), 2);
    engine::Destroy(board->gameObject());
    Seconds(3);
    EXPECT_EQ(counts[completed], 0);
    EXPECT_EQ(stars.Value(), 0);
}

TEST_F(BoardMatchTest, AMatchWhoseBoardWasRebuiltRaisesNothing) {
    Build(3, 5);
    Draw({".....", "a...a", "....."});
    Tap(1, 2);
    Tap(5, 2);
    Build(3, 5);
    Seconds(3);
    EXPECT_EQ(counts[correct], 0);
    EXPECT_EQ(counts[completed], 0);
    EXPECT_TRUE(board->CanInteract());
}

// A reset while the last pair's line grows, or while its stars fly: the match is over, the tiles stay
// back on the board at full size and nothing completes.
TEST_F(BoardMatchTest, AResetCancelsTheMatchInProgress) {
    struct Case {
        const char* Name;
        bool LineDrawn; // reset once the line is done (stars flying), else while it grows
    };
    for (const auto c : {Case{"line growing", false}, Case{"stars flying", true}}) {
        SCOPED_TRACE(c.Name);
        Build(3, 5);
        board->SetSpriteOptions(Pictures(2), false, false, false);
        Draw({".....", "a...a", "....."});
        const int correctBefore = counts[correct];
        Tap(1, 2);
        Tap(5, 2);
        ASSERT_TRUE(board->AlmostComplete());
        Frames(1);
        if (c.LineDrawn) {
            UntilInputIsBack();
        }
        ASSERT_EQ(board->CanInteract(), c.LineDrawn);
        board->ResetGame();
        EXPECT_TRUE(board->CanInteract());
        EXPECT_FALSE(board->AlmostComplete());
        Seconds(4);
        EXPECT_EQ(counts[completed], 0);
        EXPECT_EQ(counts[correct], correctBefore + (c.LineDrawn ? 1 : 0));
        EXPECT_EQ(Stars(), 0);
        for (BoardItem* item : board->IterateItems()) {
            EXPECT_FALSE(item->IsFree());
            EXPECT_EQ(item->transform()->localScale, engine::Vector3::One());
        }
    }
}

// On a rebuild the old cells wait for the end of the frame to go; the new grid's first frame must
// already show every cell where a board built from scratch shows it.
TEST_F(BoardMatchTest, ARebuiltBoardIsLaidOutRightInItsFirstFrame) {
    auto positions = [this] {
        std::vector<engine::Vector2> placed;
        for (int x = 0; x < board->Elements()->Width(); ++x) {
            for (int y = 0; y < board->Elements()->Height(); ++y) {
                placed.push_back(Cell(x, y).rectTransform().anchoredPosition());
            }
        }
        return placed;
    };
    Build(4, 6);
    const auto fresh = positions();
    Build(3, 5);
    Build(4, 6); // runs one frame: the layout has placed the new cells once
    EXPECT_EQ(positions(), fresh);
}

} // namespace
} // namespace pairpath::testing
