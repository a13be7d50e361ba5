/*
 * Checks how BoardLogic joins two cells and how it finds moves, on small boards written as text.
 * The parameterised tests run once per search mode against the same expected lines, so Fast and
 * Reference must agree even on which of several equal lines wins. Lines are given as outlines and
 * widened to single cells before they are compared. The plain tests at the end cover the neighbour
 * order, the grids the constructor refuses and a property of random boards.
 */
#include "board/BoardLogic.h"

#include "board/TextBoard.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace pairpath {
namespace {

using testing::TextBoard;
using Mode = BoardLogic::SearchMode;
using Points = std::vector<GridPoint>;

// Every cell from corner to corner of an outline.
Points Expand(const Points& outline) {
    Points cells{outline.front()};
    for (std::size_t i = 1; i < outline.size(); ++i) {
        while (!(cells.back() == outline[i])) {
            const GridPoint at = cells.back();
            // Each pair of comparisons yields -1, 0 or 1, so a step goes one cell towards the next
            // point. Segments must run along one axis, as a slanted one would step diagonally.
            // {1,1}, {3,1}, {3,3} becomes (1,1), (2,1), (3,1), (3,2), (3,3), with the corner
            // listed once.
            cells.push_back({at.X + (outline[i].X > at.X) - (outline[i].X < at.X),
                             at.Y + (outline[i].Y > at.Y) - (outline[i].Y < at.Y)});
        }
    }
    return cells;
}

Points PointsOf(const std::vector<BoardSocket*>& sockets) {
    Points points;
    for (const BoardSocket* socket : sockets) {
        points.push_back(socket->Point);
    }
    return points;
}

class BoardLogicTest : public ::testing::TestWithParam<Mode> {};

struct ConnectCase {
    const char* Name;
    std::vector<std::string> Rows;
    GridPoint Start;
    GridPoint Stop;
    Points Outline; // empty: no line
};

// Boards drawn without their margin ring: the tile at row r, column c is cell (c + 1, r + 1).
const std::vector<ConnectCase>& ConnectCases() {
    // Cells marked '.' and ' ' both let a line through. In "fewer cells beat the +x side" the way
    // round on the left takes 5 cells and the one on the right, past the second b, takes 7, so
    // length decides before direction does.
    static const std::vector<ConnectCase> cases = {
        {"side by side in a full board", {"abcd", "effg", "hijk"}, {2, 2}, {3, 2}, {{2, 2}, {3, 2}}},
        {"straight over free cells", {"bcdef", "ga. a", "hijkl"}, {2, 2}, {5, 2}, {{2, 2}, {5, 2}}},
        {"top corners through the margin",
         {"abca", "defg", "hijk"},
         {1, 1},
         {4, 1},
         {{1, 1}, {1, 0}, {4, 0}, {4, 1}}},
        {"three turns refused", {"bbbbb", "ba.bb", "bb..b", "bbbab", "bbbbb"}, {2, 2}, {4, 4}, {}},
        {"walled in", {"bbb", "bab", "bbb", "..a"}, {2, 2}, {3, 4}, {}},
        {"L leaving along x first", {"a..", "...", "..a"}, {1, 1}, {3, 3}, {{1, 1}, {3, 1}, {3, 3}}},
        {"L along y when x is blocked", {"ab.", "...", "..a"}, {1, 1}, {3, 3}, {{1, 1}, {1, 3}, {3, 3}}},
        {"fewer cells beat the +x side",
         {"cccc", ".a..", ".bb.", ".a..", "cccc"},
         {2, 2},
         {2, 4},
         {{2, 2}, {1, 2}, {1, 4}, {2, 4}}},
        {"equal sides: +x first",
         {"cccc", ".a..", ".b..", ".a..", "cccc"},
         {2, 2},
         {2, 4},
         {{2, 2}, {3, 2}, {3, 4}, {2, 4}}},
        {"equal along +x: the later turn",
         {"cccccc", "ca..cc", "cc..cc", "cc..ac", "cccccc"},
         {2, 2},
         {5, 4},
         {{2, 2}, {4, 2}, {4, 4}, {5, 4}}},
        {"equal along +y: the earlier turn",
         {"ccccc", "caccc", "c...c", "c...c", "cccac", "ccccc"},
         {2, 2},
         {4, 5},
         {{2, 2}, {2, 3}, {4, 3}, {4, 5}}},
        {"identifiers are not compared", {"a.b"}, {1, 1}, {3, 1}, {{1, 1}, {3, 1}}},
    };
    return cases;
}

TEST_P(BoardLogicTest, ConnectsTwoCellsByTheBestLine) {
    for (const auto& c : ConnectCases()) {
        SCOPED_TRACE(c.Name);
        TextBoard board(c.Rows);
        BoardLogic logic(board.Grid(), GetParam());
        const PathResult result = logic.ComputePath(board.Socket(c.Start), board.Socket(c.Stop));
        const auto path = logic.CanConnectPath(board.Socket(c.Start), board.Socket(c.Stop));
        if (c.Outline.empty()) {
            EXPECT_FALSE(path.has_value());
            EXPECT_FALSE(result.Path.has_value());
            EXPECT_EQ(result.Count, 0);
            continue;
        }
        ASSERT_TRUE(path.has_value());
        EXPECT_EQ(PointsOf(*path), Expand(c.Outline));
        ASSERT_TRUE(result.Path.has_value());
        EXPECT_EQ(*result.Path, *path);
        // Count is the number of outline points, not of cells: the line through the top margin
        // covers 6 cells but counts 4, its two ends and two corners.
        EXPECT_EQ(result.Count, static_cast<int>(c.Outline.size()));
    }
}

TEST_P(BoardLogicTest, SameCellIsAOneCellLine) {
    TextBoard board({".a."});
    BoardLogic logic(board.Grid(), GetParam());
    const PathResult result = logic.ComputePath(board.Socket(2, 1), board.Socket(2, 1));
    ASSERT_TRUE(result.Path.has_value());
    EXPECT_EQ(PointsOf(*result.Path), (Points{{2, 1}}));
    // The one cell is the whole outline, so Count is 1; 0 stands for no line.
    EXPECT_EQ(result.Count, 1);
}

struct MoveCase {
    const char* Name;
    std::vector<std::string> Rows;
    Points FirstMove;   // outline, empty: none
    Points LongestMove; // outline, empty: none
};

TEST_P(BoardLogicTest, FindsTheFirstAndTheLongestMove) {
    // In "longest is not the first" the a's are met first with 2 cells, while the b's take 4:
    // (3,1), (4,1), (4,2), (4,3). A later move must be strictly longer to win, as the two 3-cell
    // lines of the next case show.
    const std::vector<MoveCase> cases = {
        // x is the outer loop: the a column is met before the b row.
        {"scan goes down columns", {" b.b", "a   ", "    ", "a   "}, {{1, 2}, {1, 4}}, {{1, 2}, {1, 4}}},
        {"longest is not the first", {"aab.", "....", "...b"}, {{1, 1}, {2, 1}}, {{3, 1}, {4, 1}, {4, 3}}},
        {"equally long: first in scan order", {"a.a", "...", "b.b"}, {{1, 1}, {3, 1}}, {{1, 1}, {3, 1}}},
        {"absent identifiers match each other",
         {"?.a", "b.?"},
         {{1, 1}, {2, 1}, {2, 2}, {3, 2}},
         {{1, 1}, {2, 1}, {2, 2}, {3, 2}}},
        {"absent and present differ", {"?.a", "..."}, {}, {}},
        {"single unmatched tile", {"a..", "..."}, {}, {}},
        {"every tile matched", {"...", "..."}, {}, {}},
        {"no pair shares a side", {"acdb", "efef", "bdca"}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TextBoard board(c.Rows);
        BoardLogic logic(board.Grid(), GetParam());
        for (const auto& [kind, move, outline] : {std::tuple{"first", logic.TryToGetMove(), c.FirstMove},
                                                  {"longest", logic.TryGetLongestMove(), c.LongestMove}}) {
            SCOPED_TRACE(kind);
            if (outline.empty()) {
                EXPECT_FALSE(move.has_value());
                continue;
            }
            ASSERT_TRUE(move.has_value());
            EXPECT_EQ(move->Start->Point, outline.front());
            EXPECT_EQ(move->Stop->Point, outline.back());
            EXPECT_EQ(PointsOf(move->Path), Expand(outline));
        }
    }
}

TEST_P(BoardLogicTest, GameIsCompleteWhenNoLiveTileIsLeft) {
    TextBoard board({". .", "..a"});
    BoardLogic logic(board.Grid(), GetParam());
    EXPECT_FALSE(logic.IsGameComplete());
    // The tile stays in its cell and is only marked free, which is enough to complete the game.
    board.Socket(3, 2).Child()->SetIsFree(true);
    EXPECT_TRUE(logic.IsGameComplete());
    EXPECT_FALSE(logic.TryToGetMove().has_value());
    EXPECT_FALSE(logic.TryGetLongestMove().has_value());
}

// The model reads the grid at every call: freeing a tile opens lines without a new model.
TEST_P(BoardLogicTest, ReadsTheGridAsItIsAtEachCall) {
    TextBoard board({"abcd", "efgh", "ijkl"});
    board.PlaceTile(2, 2, 9);
    board.PlaceTile(3, 2, 9);
    BoardLogic logic(board.Grid(), GetParam());
    EXPECT_EQ(logic.TryGetLongestMove()->Path.size(), 2u);
    // The way is opened in two manners: (3,1) keeps a freed tile and (3,2) loses its tile
    // altogether. With a new 9 at (4,1), the line from (2,2) has 4 cells and two turns.
    board.Socket(3, 1).Child()->SetIsFree(true);
    board.Socket(3, 2).SetChild(nullptr);
    board.PlaceTile(4, 1, 9);
    const auto longest = logic.TryGetLongestMove();
    ASSERT_TRUE(longest.has_value());
    EXPECT_EQ(PointsOf(longest->Path), Expand({{2, 2}, {3, 2}, {3, 1}, {4, 1}}));
}

std::string ModeName(const ::testing::TestParamInfo<Mode>& mode) {
    // GoogleTest appends this to the test name, so the two modes need distinct names made of
    // letters, digits or underscores.
    return mode.param == Mode::Fast ? "Fast" : "Reference";
}

INSTANTIATE_TEST_SUITE_P(BothSearches, BoardLogicTest, ::testing::Values(Mode::Fast, Mode::Reference),
                         ModeName);

TEST(BoardLogic, NeighboursComeInSearchOrderWithoutBounds) {
    // The order is +x, -x, +y, -y. Two of these points have a negative coordinate, so whoever
    // walks the neighbours has to check bounds before looking up a cell.
    EXPECT_EQ(BoardLogic::GetNeighbors({0, 0}),
              (std::array<GridPoint, 4>{{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}}));
}

TEST(BoardLogic, RefusesAGridWithAMissingOrMisplacedSocket) {
    TextBoard board(2, 2);
    board.Grid().Set(1, 1, nullptr);
    EXPECT_THROW(BoardLogic{board.Grid()}, std::invalid_argument);
    // This socket still has Point (2,2), so it disagrees with the cell that now holds it; the
    // constructor checks positions as well as nulls.
    board.Grid().Set(1, 1, &board.Socket(2, 2));
    EXPECT_THROW(BoardLogic{board.Grid()}, std::invalid_argument);
}

// Why a reshuffle can tell at once whether any arrangement has a move: on a board with its margin ring,
// any two or more live tiles, wherever they stand, include a pair that a line joins.
TEST(BoardLogic, AnyTwoLiveTilesIncludeAJoinablePair) {
    std::mt19937 random(1837);
    for (int boardIndex = 0; boardIndex < 400; ++boardIndex) {
        const int columns = std::uniform_int_distribution<int>(1, 16)(random);
        const int rows = std::uniform_int_distribution<int>(1, 14)(random);
        const double density = std::uniform_real_distribution<double>(0.02, 1.0)(random);
        TextBoard board(columns, rows);
        std::bernoulli_distribution live(density);
        std::vector<GridPoint> tiles;
        for (int x = 1; x <= columns; ++x) {
            for (int y = 1; y <= rows; ++y) {
                if (live(random)) {
                    board.PlaceTile(x, y, static_cast<int>(tiles.size())); // no two alike
                    tiles.push_back({x, y});
                } else if (std::bernoulli_distribution(0.5)(random)) {
                    // About half of the remaining cells get a freed tile and the others stay
                    // without one, so lines have to pass both kinds.
                    board.PlaceTile(x, y, 0, true);
                }
            }
        }
        if (tiles.size() < 2) {
            continue;
        }
        BoardLogic logic(board.Grid());
        // Two tiles that are each topmost in their column join through the top margin with two
        // turns: up, across, down. If the live tiles all share one column, two with no live tile
        // between them join straight. One joinable pair is enough, so the loops stop at the first.
        bool joinable = false;
        for (std::size_t i = 0; i < tiles.size() && !joinable; ++i) {
            for (std::size_t j = i + 1; j < tiles.size() && !joinable; ++j) {
                joinable = logic.CanConnectPath(board.Socket(tiles[i]), board.Socket(tiles[j])).has_value();
            }
        }
        EXPECT_TRUE(joinable) << "board " << boardIndex << '\n' << board.Draw();
    }
}

} // namespace
} // namespace pairpath
