/*
 * Shifts whole boards in the four directions and checks where the tiles land, how they slide, when
 * input is locked and what follows. Most tests draw the board as rows of letters with '.' for a
 * free cell, start MoveDirectionAsync, look at the board before any time has passed, then advance
 * the clock with Seconds and look again. The cells are expected to change inside the call itself,
 * while the picture catches up during the slide. The last tests need no board: they check the
 * sources that supply shift directions and the two-way counting of Iterate.
 */
#include "board/BoardFixture.h"
#include "board/BoardLogic.h"
#include "board/BoardRotateLogic.h"
#include "board/NotImplementedException.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"

#include <gtest/gtest.h>

namespace pairpath::testing {
namespace {

using Direction = BoardBehaviour::Direction;

class BoardShiftTest : public BoardFixture {};

// Before holds one string per row, so its size gives the height, and Columns must equal the length
// of each string. After is the expected Drawing(), with a newline behind every row.
struct ShiftCase {
    const char* Name;
    int Columns;
    std::vector<std::string> Before;
    Direction Towards;
    std::string After;
};

TEST_F(BoardShiftTest, LiveTilesPackTowardsTheSideInTheirOrder) {
    const std::vector<ShiftCase> cases = {
        // Row of A, free, B, free, C; a full row and an empty row stay as they are.
        // (The two f's keep a move on the board, so no reshuffle follows.)
        {"left", 5, {"a.b.c", "ffhij", "....."}, Direction::Left, "abc..\nffhij\n.....\n"},
        {"right", 5, {"a.b.c", "ffhij", "....."}, Direction::Right, "..abc\nffhij\n.....\n"},
        {"up", 3, {"af.", ".f.", "bh.", ".i.", "cj."}, Direction::Up, "af.\nbf.\nch.\n.i.\n.j.\n"},
        {"down", 3, {"af.", ".f.", "bh.", ".i.", "cj."}, Direction::Down, ".f.\n.f.\nah.\nbi.\ncj.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Build(static_cast<int>(c.Before.size()), c.Columns);
        Draw(c.Before);
        std::vector<BoardItem*> live;
        for (BoardItem* item : board->IterateItems()) {
            if (!item->IsFree()) {
                live.push_back(item);
            }
        }
        auto shift = board->MoveDirectionAsync(c.Towards);
        // Checked before any time passes. In the "down" case the first column reads a, free, b,
        // free, c from the top and must already read free, free, a, b, c.
        EXPECT_EQ(Drawing(), c.After);
        EXPECT_FALSE(board->CanInteract());
        // Each tile is a child of its new cell and slides there from where it was on screen.
        for (int x = 1; x < board->VisualWidth() - 1; ++x) {
            for (int y = 1; y < board->VisualHeight() - 1; ++y) {
                EXPECT_EQ(Tile(x, y).gameObject()->parent(), Cell(x, y).gameObject());
            }
        }
        Seconds(0.35);
        ASSERT_TRUE(shift.IsCompletedSuccessfully());
        EXPECT_TRUE(board->CanInteract());
        for (BoardItem* item : board->IterateItems()) {
            // A tile is a child of its cell, so a zero local position means that it has come to
            // rest exactly there.
            EXPECT_EQ(item->transform()->EffectiveLocalPosition(), engine::Vector3::Zero());
        }
        std::vector<BoardItem*> stillLive;
        for (BoardItem* item : board->IterateItems()) {
            if (!item->IsFree()) {
                stillLive.push_back(item);
            }
        }
        // The same tile objects, now in other cells.
        std::sort(live.begin(), live.end());
        // The shift changes the order in which the iteration meets the tiles, so both lists are
        // sorted by address and only identity is compared.
        std::sort(stillLive.begin(), stillLive.end());
        EXPECT_EQ(live, stillLive);
    }
}

TEST_F(BoardShiftTest, ATileKeepsItsPlaceOnScreenWhileItSlides) {
    Build(3, 5);
    // The a has four free cells to its left and travels from column 5 to column 1. The
    // neighbouring b's remain a possible match, so no reshuffle disturbs the final position.
    Draw({"....a", "bbdef", "ghijk"});
    Seconds(1); // let the layout and the pop-in settle
    const engine::Vector3 start = Tile(5, 1).transform()->position();
    auto shift = board->MoveDirectionAsync(Direction::Left);
    BoardItem& moved = Tile(1, 1);
    // The tile already belongs to cell (1, 1) here, so it must carry an offset that keeps it at
    // its old place on screen.
    EXPECT_EQ(moved.transform()->position(), start);
    Seconds(0.15);
    const float x = moved.transform()->position().x;
    EXPECT_LT(x, start.x);
    EXPECT_GT(x, Cell(1, 1).transform()->position().x);
    Seconds(0.2);
    EXPECT_EQ(moved.transform()->position(), Cell(1, 1).transform()->position());
}

TEST_F(BoardShiftTest, AShiftThatLeavesNoMoveReshufflesWithAnimation) {
    Build(4, 4);
    int shuffles = 0;
    // Added after Build, because building the board shuffles too and would be counted.
    board->DoTheShuffling.Add([&shuffles] {
        ++shuffles;
        return true;
    });
    // A full board: nothing slides, and only the corner pairs match, which need three turns.
    Draw({"bcde", "fghi", "jklm", "enob"});
    auto shift = board->MoveDirectionAsync(Direction::Left);
    // The reshuffle waits for the time of a slide even though no tile moves: none after 0.2
    // seconds, one after 0.35.
    Seconds(0.2);
    EXPECT_EQ(shuffles, 0);
    Seconds(0.15);
    EXPECT_EQ(shuffles, 1);
    EXPECT_TRUE(board->Logic()->TryToGetMove());
    EXPECT_TRUE(board->CanInteract());
}

TEST_F(BoardShiftTest, AnUnknownDirectionFailsAndUnlocksInput) {
    Build(3, 5);
    auto shift = board->MoveDirectionAsync(static_cast<Direction>(7));
    // The error arrives in the returned task, not as a throw from the call, and without any time
    // passing.
    ASSERT_TRUE(shift.IsCompleted());
    EXPECT_TRUE(shift.IsFaulted());
    EXPECT_THROW(std::rethrow_exception(shift.Exception()), NotImplementedException);
    EXPECT_TRUE(board->CanInteract());
}

TEST_F(BoardShiftTest, ABombSlidesWithItsCountdownRunning) {
    Build(3, 5, 1);
    BombBoardItem* bomb = nullptr;
    for (BoardItem* item : board->IterateItems()) {
        if (auto* b = dynamic_cast<BombBoardItem*>(item)) {
            bomb = b;
        }
    }
    ASSERT_NE(bomb, nullptr);
    // Free every other tile but a pair in another row, so the bomb has to go to the left end of its row.
    const int bombRow = bomb->gameObject()->parent()->GetComponent<BoardSocket>()->Point.Y;
    // A bomb in row 1 puts the pair in row 2; a bomb in row 2 or 3 puts it in row 1. The pair
    // touches, so a move remains and no reshuffle can carry the bomb elsewhere.
    const int pairRow = bombRow == 1 ? 2 : 1;
    for (BoardItem* item : board->IterateItems()) {
        item->SetIsFree(item != bomb);
    }
    for (int x : {1, 2}) {
        Tile(x, pairRow).SetIsFree(false);
        Tile(x, pairRow).SetIdentifier(3);
    }
    bomb->SetIdentifier(7);
    // Half a second past a tick, so the two seconds after the shift cross exactly two ticks.
    Seconds(10.5);
    const int left = bomb->SecondsToExplode();
    auto shift = board->MoveDirectionAsync(Direction::Left);
    const GridPoint at = bomb->gameObject()->parent()->GetComponent<BoardSocket>()->Point;
    EXPECT_EQ(at.X, 1);
    EXPECT_EQ(bomb->Identifier(), 7);
    Seconds(2);
    EXPECT_EQ(bomb->SecondsToExplode(), left - 2);
}

// The board's model keeps its copy of the cells from one call to the next: after each of the controller's
// writes it answers as a model that reads the grid afresh.
TEST_F(BoardShiftTest, TheModelFollowsEveryWriteOfTheController) {
    Build(4, 6, 1);
    Draw({"ab.cde", "a..c.e", "fgfh.h", "..ij.j"});
    // Taken once and used up to the reset, so whatever the model remembers from earlier calls is
    // put to the test.
    BoardLogic& kept = *board->Logic();
    // Compares both searches of the kept model with a new one over the same cells. Finding no move
    // is a valid answer as long as both agree; otherwise the ends and the path must be equal.
    auto answersAsAfresh = [&](const std::string& after) {
        SCOPED_TRACE(after + "\n" + Drawing());
        BoardLogic afresh(*board->Elements(), BoardLogic::SearchMode::Reference);
        for (const bool longest : {false, true}) {
            const auto expected = longest ? afresh.TryGetLongestMove() : afresh.TryToGetMove();
            const auto found = longest ? kept.TryGetLongestMove() : kept.TryToGetMove();
            ASSERT_EQ(found.has_value(), expected.has_value());
            if (expected) {
                EXPECT_EQ(found->Start, expected->Start);
                EXPECT_EQ(found->Stop, expected->Stop);
                EXPECT_EQ(found->Path, expected->Path);
            }
        }
    };
    answersAsAfresh("drawn");
    Tap(1, 1);
    Tap(1, 2);
    answersAsAfresh("a match");
    Seconds(3);
    for (const Direction towards : {Direction::Left, Direction::Up, Direction::Right, Direction::Down}) {
        auto shift = board->MoveDirectionAsync(towards);
        answersAsAfresh("a shift");
        Seconds(0.35);
        // By now a reshuffle may have followed the slide, which is a further write the model has
        // to notice.
        answersAsAfresh("a shift and what followed it");
    }
    board->Reshuffle(false, false);
    answersAsAfresh("a reshuffle");
    board->ResetGame();
    answersAsAfresh("a reset");
}

TEST(BoardRotateLogicTest, RulesGiveTheirDirections) {
    using Logic = BoardRotateLogic::RotateLogic;
    EXPECT_FALSE(BoardRotateLogic::GetRotateLogic(Logic::None)());
    EXPECT_EQ(BoardRotateLogic::GetRotateLogic(Logic::Left)(), Direction::Left);
    EXPECT_EQ(BoardRotateLogic::GetRotateLogic(Logic::Up)(), Direction::Up);
    EXPECT_EQ(BoardRotateLogic::GetRotateLogic(Logic::Right)(), Direction::Right);
    EXPECT_EQ(BoardRotateLogic::GetRotateLogic(Logic::Down)(), Direction::Down);
    // The throw comes from asking for the rule, not from calling the function it returns.
    EXPECT_THROW(BoardRotateLogic::GetRotateLogic(static_cast<Logic>(6)), NotImplementedException);
}

TEST(BoardRotateLogicTest, AroundCyclesAndEveryNewSourceStartsAtRight) {
    auto source = BoardRotateLogic::GetRotateLogic(BoardRotateLogic::RotateLogic::Around);
    std::vector<Direction> seen;
    // Six draws go once round the four directions and two further, so the wrap from Up to Right is
    // seen.
    for (int i = 0; i < 6; ++i) {
        seen.push_back(*source());
    }
    EXPECT_EQ(seen, (std::vector{Direction::Right, Direction::Down, Direction::Left, Direction::Up,
                                 Direction::Right, Direction::Down}));
    auto restarted = BoardRotateLogic::GetRotateLogic(BoardRotateLogic::RotateLogic::Around);
    EXPECT_EQ(restarted(), Direction::Right);
    // Six draws ended at Down, so Left is due. A place shared with the restarted source would give
    // Down here.
    EXPECT_EQ(source(), Direction::Left); // the first source keeps its own place
}

TEST(BoardRotateLogicTest, IterateCountsBothWaysIncludingBothEnds) {
    auto list = [](int from, int to) {
        std::vector<int> values;
        for (int v : BoardBehaviour::Iterate(from, to)) {
            values.push_back(v);
        }
        return values;
    };
    EXPECT_EQ(list(2, 5), (std::vector{2, 3, 4, 5}));
    EXPECT_EQ(list(5, 2), (std::vector{5, 4, 3, 2}));
    EXPECT_EQ(list(3, 3), (std::vector{3}));
}

} // namespace
} // namespace pairpath::testing
