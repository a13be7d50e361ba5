// The fast connection search against the plain depth-first walk on random boards: every answer must be
// the same, path for path. PAIRPATH_LONG_DIFF=1 runs the long version (a million queries, 20 000 boards
// for the move searches and for a reshuffle's tries).
#include "board/ArrangementTester.h"
#include "board/BoardLogic.h"
#include "board/LineSearcher.h"
#include "board/ReferenceLineSearcher.h"
#include "board/TextBoard.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace pairpath {
namespace {

using testing::TextBoard;
using Mode = BoardLogic::SearchMode;

bool LongMode() {
    const char* value = std::getenv("PAIRPATH_LONG_DIFF");
    return value != nullptr && std::string(value) == "1";
}

struct BoardShape {
    int Columns;
    int Rows;
    double Density; // share of tile cells holding a live tile
};

// Live tiles share few identifiers, so most tiles have partners; some boards use absent identifiers as
// one more picture. Cells without a live tile hold a matched tile or, now and then, nothing at all.
std::unique_ptr<TextBoard> RandomBoard(std::mt19937& random, const BoardShape& shape) {
    auto board = std::make_unique<TextBoard>(shape.Columns, shape.Rows);
    const int tiles = shape.Columns * shape.Rows;
    const int pictures = std::uniform_int_distribution<int>(1, std::clamp(tiles / 3, 1, 26))(random);
    const bool withAbsent = std::bernoulli_distribution(0.4)(random);
    // Identifiers spread over the whole int range on some boards, far from the usual 0, 1, 2...
    const int spread = std::bernoulli_distribution(0.2)(random) ? 97'000'001 : 1;
    std::bernoulli_distribution live(shape.Density);
    std::bernoulli_distribution empty(0.3);
    std::uniform_int_distribution<int> picture(withAbsent ? -1 : 0, pictures - 1);
    for (int x = 1; x <= shape.Columns; ++x) {
        for (int y = 1; y <= shape.Rows; ++y) {
            if (live(random)) {
                const int chosen = picture(random);
                board->PlaceTile(x, y,
                                 chosen < 0
                                     ? std::nullopt
                                     : std::optional<int>(spread == 1 ? chosen : (chosen - 13) * spread));
            } else if (!empty(random)) {
                board->PlaceTile(x, y, picture(random) % 3, true);
            }
        }
    }
    return board;
}

std::string Describe(const std::optional<std::vector<BoardSocket*>>& path) {
    if (!path) {
        return "none";
    }
    std::ostringstream text;
    for (const BoardSocket* socket : *path) {
        text << '(' << socket->Point.X << ',' << socket->Point.Y << ')';
    }
    return text.str();
}

std::string Describe(const std::optional<Move>& move) {
    if (!move) {
        return "none";
    }
    return Describe(std::optional(move->Path));
}

::testing::AssertionResult SamePath(const PathResult& fast, const PathResult& reference) {
    if (fast.Path == reference.Path && fast.Count == reference.Count) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "fast " << Describe(fast.Path) << " count " << fast.Count << ", reference "
           << Describe(reference.Path) << " count " << reference.Count;
}

::testing::AssertionResult SameMove(const std::optional<Move>& fast, const std::optional<Move>& reference) {
    const bool same = fast.has_value() == reference.has_value() &&
                      (!fast || (fast->Start == reference->Start && fast->Stop == reference->Stop &&
                                 fast->Path == reference->Path));
    if (same) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "fast " << Describe(fast) << ", reference " << Describe(reference);
}

// Mostly pairs of live tiles (what the game asks), plus neighbours, free and margin cells and a cell
// with itself.
std::pair<GridPoint, GridPoint> RandomQuery(std::mt19937& random, TextBoard& board,
                                            const std::vector<GridPoint>& liveTiles) {
    const BoardGrid& grid = board.Grid();
    auto anyCell = [&] {
        return GridPoint{std::uniform_int_distribution<int>(0, grid.Width() - 1)(random),
                         std::uniform_int_distribution<int>(0, grid.Height() - 1)(random)};
    };
    auto liveTile = [&] {
        if (liveTiles.empty()) {
            return anyCell();
        }
        return liveTiles[std::uniform_int_distribution<std::size_t>(0, liveTiles.size() - 1)(random)];
    };
    const int kind = std::uniform_int_distribution<int>(0, 19)(random);
    if (kind < 14) {
        return {liveTile(), liveTile()};
    }
    if (kind < 17) {
        return {liveTile(), anyCell()};
    }
    if (kind < 18) {
        const GridPoint cell = anyCell();
        return {cell, cell};
    }
    const GridPoint start = liveTile();
    const auto neighbors = BoardLogic::GetNeighbors(start);
    const GridPoint stop = neighbors[std::uniform_int_distribution<std::size_t>(0, 3)(random)];
    return {start, grid.Contains(stop) ? stop : start};
}

std::vector<GridPoint> LiveTiles(TextBoard& board) {
    std::vector<GridPoint> tiles;
    for (int x = 0; x < board.Grid().Width(); ++x) {
        for (int y = 0; y < board.Grid().Height(); ++y) {
            const BoardItem* item = board.Socket(x, y).Child();
            if (item != nullptr && !item->IsFree()) {
                tiles.push_back({x, y});
            }
        }
    }
    return tiles;
}

constexpr std::array<double, 10> Densities = {1.0, 0.97, 0.9, 0.8, 0.65, 0.5, 0.35, 0.2, 0.08, 0.02};

BoardShape AnyShape(std::mt19937& random) {
    return {std::uniform_int_distribution<int>(2, 20)(random),
            std::uniform_int_distribution<int>(2, 14)(random),
            Densities[std::uniform_int_distribution<std::size_t>(0, Densities.size() - 1)(random)]};
}

// What a comparison run met, so a test can show the random boards reached every kind of answer.
struct Coverage {
    int Queries = 0;
    int NoPath = 0;
    std::array<int, 3> ByTurns{}; // paths found with 0, 1 and 2 turns
    int ThroughMargin = 0;        // paths that leave the tiles for the ring around them
};

struct Comparison {
    std::string Mismatch; // empty when every answer agreed; otherwise the query and the board drawn
    Coverage Seen;
};

using ConnectionSearch = std::function<PathResult(BoardLogic&, BoardSocket&, BoardSocket&)>;

bool LeavesTheTiles(const std::vector<BoardSocket*>& path) {
    return std::any_of(path.begin(), path.end(), [](const BoardSocket* s) { return s->IsMargin; });
}

// Asks the searcher under test and the depth-first walk the same random queries, stopping at the first
// answer that differs.
Comparison CompareConnections(unsigned seed, int queries, const ConnectionSearch& underTest) {
    Comparison result;
    std::mt19937 random(seed);
    for (int boardIndex = 0; result.Seen.Queries < queries; ++boardIndex) {
        const BoardShape shape = AnyShape(random);
        // The walk's cost grows with the open area: large open boards get fewer queries each.
        const bool open = shape.Columns * shape.Rows > 80 && shape.Density < 0.6;
        const int queriesPerBoard = open ? 6 : 40;
        auto board = RandomBoard(random, shape);
        BoardLogic fast(board->Grid(), Mode::Fast);
        BoardLogic reference(board->Grid(), Mode::Reference);
        const auto liveTiles = LiveTiles(*board);
        for (int q = 0; q < queriesPerBoard; ++q, ++result.Seen.Queries) {
            const auto [from, to] = RandomQuery(random, *board, liveTiles);
            BoardSocket& start = board->Socket(from);
            BoardSocket& stop = board->Socket(to);
            const auto expected = reference.ComputePath(start, stop);
            auto same = SamePath(underTest(fast, start, stop), expected);
            if (same && fast.CanConnectPath(start, stop) != reference.CanConnectPath(start, stop)) {
                same = ::testing::AssertionFailure() << "CanConnectPath differs";
            }
            if (!same) {
                std::ostringstream text;
                text << same.message() << "\nboard " << boardIndex << " from (" << from.X << ',' << from.Y
                     << ") to (" << to.X << ',' << to.Y << ")\n"
                     << board->Draw();
                result.Mismatch = text.str();
                return result;
            }
            if (!expected.Path) {
                ++result.Seen.NoPath;
            } else {
                // Count is the number of points of the path's outline: 2 straight, 3 with one turn, 4 with
                // two.
                ++result.Seen.ByTurns[static_cast<std::size_t>(std::clamp(expected.Count - 2, 0, 2))];
                if (LeavesTheTiles(*expected.Path)) {
                    ++result.Seen.ThroughMargin;
                }
            }
        }
    }
    return result;
}

PathResult FastSearch(BoardLogic& fast, BoardSocket& start, BoardSocket& stop) {
    return fast.ComputePath(start, stop);
}

TEST(SearchDifferential, ConnectionsMatchTheDepthFirstWalk) {
    const int queries = LongMode() ? 1'000'000 : 24'000;
    const Comparison run = CompareConnections(20240611, queries, FastSearch);
    ASSERT_TRUE(run.Mismatch.empty()) << run.Mismatch;
    // Every kind of answer came up often enough for the agreement to mean something.
    const int floor = queries / 100;
    EXPECT_GE(run.Seen.NoPath, floor);
    EXPECT_GE(run.Seen.ByTurns[0], floor);
    EXPECT_GE(run.Seen.ByTurns[1], floor);
    EXPECT_GE(run.Seen.ByTurns[2], floor);
    EXPECT_GE(run.Seen.ThroughMargin, floor);
}

// The comparison must be able to fail: searchers with typical faults are caught, each with the board
// that shows it.
TEST(SearchDifferential, ABrokenSearcherIsCaught) {
    const std::vector<std::pair<const char*, ConnectionSearch>> broken = {
        {"misses every two-turn path",
         [](BoardLogic& fast, BoardSocket& start, BoardSocket& stop) {
             PathResult found = fast.ComputePath(start, stop);
             return found.Count == 4 ? PathResult{} : found;
         }},
        {"never leaves the tiles",
         [](BoardLogic& fast, BoardSocket& start, BoardSocket& stop) {
             PathResult found = fast.ComputePath(start, stop);
             return found.Path && LeavesTheTiles(*found.Path) ? PathResult{} : found;
         }},
        {"reports paths backwards",
         [](BoardLogic& fast, BoardSocket& start, BoardSocket& stop) {
             PathResult found = fast.ComputePath(start, stop);
             if (found.Path && found.Path->size() > 1) {
                 std::reverse(found.Path->begin(), found.Path->end());
             }
             return found;
         }},
    };
    for (const auto& [fault, search] : broken) {
        const Comparison run = CompareConnections(20240611, 24'000, search);
        EXPECT_FALSE(run.Mismatch.empty()) << "a searcher that " << fault << " passed";
        EXPECT_NE(run.Mismatch.find("|\n"), std::string::npos)
            << "the mismatch draws the board: " << run.Mismatch;
    }
}

// The predicate form with arbitrary admitted cells, the stop sometimes refused.
TEST(SearchDifferential, PredicateSearchMatchesTheDepthFirstWalk) {
    const int queries = LongMode() ? 100'000 : 4'000;
    std::mt19937 random(7);
    for (int q = 0; q < queries; ++q) {
        const int width = std::uniform_int_distribution<int>(1, 12)(random);
        const int height = std::uniform_int_distribution<int>(1, 9)(random);
        std::bernoulli_distribution open(Densities[std::uniform_int_distribution<std::size_t>(0, 9)(random)]);
        std::vector<char> admitted(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        for (auto& cell : admitted) {
            cell = open(random) ? 1 : 0;
        }
        auto isValid = [&](GridPoint p) {
            return admitted[(static_cast<std::size_t>(p.X) * static_cast<std::size_t>(height)) +
                            static_cast<std::size_t>(p.Y)] != 0;
        };
        const GridPoint from{std::uniform_int_distribution<int>(0, width - 1)(random),
                             std::uniform_int_distribution<int>(0, height - 1)(random)};
        const GridPoint to{std::uniform_int_distribution<int>(0, width - 1)(random),
                           std::uniform_int_distribution<int>(0, height - 1)(random)};
        LineSearcher fast(width, height);
        ReferenceLineSearcher reference(width, height);
        ASSERT_EQ(fast.FindPath(from, to, isValid), reference.FindPath(from, to, isValid)) << "query " << q;
    }
}

// The move searches try every pair, so the walk's cost multiplies: boards stay small or crowded enough
// for the reference to keep up, while still spanning empty to full.
BoardShape MoveSearchShape(std::mt19937& random) {
    BoardShape shape = AnyShape(random);
    const int cells = shape.Columns * shape.Rows;
    if (cells > 60 && shape.Density < 0.8 && shape.Density > 0.08) {
        shape.Columns = std::min(shape.Columns, 8);
        shape.Rows = std::min(shape.Rows, 7);
    }
    return shape;
}

// Each board is played for a few matches, as the game does: the longest move is taken and the same
// models are asked again about the changed grid.
TEST(SearchDifferential, MoveSearchesMatchThePlainScan) {
    const int boards = LongMode() ? 20'000 : 600;
    std::mt19937 random(99);
    int withMove = 0;
    int searches = 0;
    for (int boardIndex = 0; boardIndex < boards; ++boardIndex) {
        auto board = RandomBoard(random, MoveSearchShape(random));
        BoardLogic fast(board->Grid(), Mode::Fast);
        BoardLogic reference(board->Grid(), Mode::Reference);
        for (int match = 0; match < 3; ++match, ++searches) {
            const auto expectedFirst = reference.TryToGetMove();
            ASSERT_TRUE(SameMove(fast.TryToGetMove(), expectedFirst))
                << "board " << boardIndex << " match " << match << '\n'
                << board->Draw();
            const auto expectedLongest = reference.TryGetLongestMove();
            ASSERT_TRUE(SameMove(fast.TryGetLongestMove(), expectedLongest))
                << "board " << boardIndex << " match " << match << '\n'
                << board->Draw();
            if (match == 0 && expectedFirst) {
                ++withMove;
            }
            if (!expectedLongest) {
                break;
            }
            expectedLongest->Start->Child()->SetIsFree(true);
            expectedLongest->Stop->Child()->SetIsFree(true);
        }
    }
    EXPECT_GE(withMove, boards / 4) << "most boards should offer a move to compare";
    EXPECT_LT(withMove, boards) << "some boards should offer none";
    EXPECT_GE(searches, boards);
}

// The ways the board writes its cells, each as one random write to a text board.
struct Write {
    const char* Name;
    std::function<void(std::mt19937&, TextBoard&)> Apply;
};

GridPoint AnyTileCell(std::mt19937& random, TextBoard& board) {
    return {std::uniform_int_distribution<int>(1, board.Grid().Width() - 2)(random),
            std::uniform_int_distribution<int>(1, board.Grid().Height() - 2)(random)};
}

std::optional<int> AnyIdentifier(std::mt19937& random) {
    const int chosen = std::uniform_int_distribution<int>(-1, 5)(random);
    return chosen < 0 ? std::nullopt : std::optional<int>(chosen);
}

const std::vector<Write>& Writes() {
    static const std::vector<Write> writes = {
        {"a tile freed by a match",
         [](std::mt19937& random, TextBoard& board) {
             if (BoardItem* tile = board.Socket(AnyTileCell(random, board)).Child()) {
                 tile->SetIsFree(true);
             }
         }},
        {"a tile brought back by a reset",
         [](std::mt19937& random, TextBoard& board) {
             if (BoardItem* tile = board.Socket(AnyTileCell(random, board)).Child()) {
                 tile->SetIsFree(false);
             }
         }},
        {"an identifier dealt to one tile",
         [](std::mt19937& random, TextBoard& board) {
             if (BoardItem* tile = board.Socket(AnyTileCell(random, board)).Child()) {
                 tile->SetIdentifier(AnyIdentifier(random));
             }
         }},
        {"two cells' tiles exchanged by a shift",
         [](std::mt19937& random, TextBoard& board) {
             BoardSocket::SwapChildren(board.Socket(AnyTileCell(random, board)),
                                       board.Socket(AnyTileCell(random, board)));
         }},
        {"a tile moved into another cell",
         [](std::mt19937& random, TextBoard& board) {
             BoardItem* tile = board.Socket(AnyTileCell(random, board)).Child();
             board.Socket(AnyTileCell(random, board)).SetChild(tile);
         }},
        {"a new tile put in a cell",
         [](std::mt19937& random, TextBoard& board) {
             const GridPoint cell = AnyTileCell(random, board);
             board.PlaceTile(cell.X, cell.Y, AnyIdentifier(random), std::bernoulli_distribution(0.3)(random));
         }},
        {"a tile taken out of its cell",
         [](std::mt19937& random, TextBoard& board) {
             const GridPoint cell = AnyTileCell(random, board);
             board.RemoveTile(cell.X, cell.Y);
         }},
        {"a tile destroyed in its cell",
         [](std::mt19937& random, TextBoard& board) {
             const GridPoint cell = AnyTileCell(random, board);
             board.DestroyTile(cell.X, cell.Y);
         }},
        {"every live tile's identifier dealt again, as a reshuffle does",
         [](std::mt19937& random, TextBoard& board) {
             std::vector<BoardItem*> tiles;
             for (const GridPoint cell : LiveTiles(board)) {
                 tiles.push_back(board.Socket(cell).Child());
             }
             std::vector<std::optional<int>> identifiers;
             for (const BoardItem* tile : tiles) {
                 identifiers.push_back(tile->Identifier());
             }
             std::shuffle(identifiers.begin(), identifiers.end(), random);
             for (std::size_t i = 0; i < tiles.size(); ++i) {
                 tiles[i]->SetIdentifier(identifiers[i]);
             }
         }},
        {"most tiles freed or brought back at once",
         [](std::mt19937& random, TextBoard& board) {
             for (int x = 1; x < board.Grid().Width() - 1; ++x) {
                 for (int y = 1; y < board.Grid().Height() - 1; ++y) {
                     if (BoardItem* tile = board.Socket(x, y).Child();
                         tile && std::bernoulli_distribution(0.7)(random)) {
                         tile->SetIsFree(!tile->IsFree());
                     }
                 }
             }
         }},
    };
    return writes;
}

// The fast model keeps its copy of the cells from one call to the next and follows the writes the grid
// notes: a model made once must answer, after any mix of writes, as the plain scan of the grid as it is.
TEST(SearchDifferential, MoveSearchesFollowEveryWrite) {
    const int boards = LongMode() ? 10'000 : 300;
    std::mt19937 random(2718);
    std::vector<int> applied(Writes().size(), 0);
    for (int boardIndex = 0; boardIndex < boards; ++boardIndex) {
        auto board = RandomBoard(random, MoveSearchShape(random));
        BoardLogic fast(board->Grid(), Mode::Fast);
        BoardLogic reference(board->Grid(), Mode::Reference);
        std::string written;
        for (int round = 0; round < 6; ++round) {
            // One write at a time or a few between two searches.
            const int count = std::uniform_int_distribution<int>(1, 3)(random);
            for (int i = 0; i < count; ++i) {
                const std::size_t kind =
                    std::uniform_int_distribution<std::size_t>(0, Writes().size() - 1)(random);
                Writes()[kind].Apply(random, *board);
                ++applied[kind];
                written += std::string(Writes()[kind].Name) + (i + 1 == count ? "\n" : ", ");
            }
            const auto where = [&] {
                return "board " + std::to_string(boardIndex) + " after\n" + written + board->Draw();
            };
            ASSERT_TRUE(SameMove(fast.TryToGetMove(), reference.TryToGetMove())) << where();
            ASSERT_TRUE(SameMove(fast.TryGetLongestMove(), reference.TryGetLongestMove())) << where();
        }
    }
    for (std::size_t kind = 0; kind < Writes().size(); ++kind) {
        EXPECT_GE(applied[kind], boards / 2) << Writes()[kind].Name;
    }
}

// A reshuffle's tries deal plain numbers over the live tiles as they were: each try must have a move
// exactly when the plain scan finds one with those numbers dealt to the tiles.
TEST(SearchDifferential, ArrangementTriesMatchThePlainScan) {
    const int boards = LongMode() ? 20'000 : 600;
    std::mt19937 random(31);
    int withMove = 0;
    int withoutMove = 0;
    for (int boardIndex = 0; boardIndex < boards; ++boardIndex) {
        auto board = RandomBoard(random, MoveSearchShape(random));
        BoardLogic reference(board->Grid(), Mode::Reference);
        ArrangementTester tester(board->Grid());
        const auto& tiles = tester.Tiles();
        // Few distinct numbers make moves likely, many make them rare: both kinds get tried.
        const int kinds =
            std::uniform_int_distribution<int>(1, std::max<int>(1, static_cast<int>(tiles.size())))(random);
        std::vector<int> numbers;
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            numbers.push_back(static_cast<int>(i) % kinds);
        }
        for (int attempt = 0; attempt < 4; ++attempt) {
            std::shuffle(numbers.begin(), numbers.end(), random);
            for (std::size_t i = 0; i < tiles.size(); ++i) {
                tiles[i]->SetIdentifier(numbers[i]);
            }
            const bool expected = reference.TryToGetMove().has_value();
            ASSERT_EQ(tester.HasMove(numbers), expected)
                << "board " << boardIndex << " try " << attempt << '\n'
                << board->Draw();
            ++(expected ? withMove : withoutMove);
        }
    }
    EXPECT_GE(withMove, boards / 4);
    EXPECT_GE(withoutMove, boards / 4);
}

} // namespace
} // namespace pairpath
