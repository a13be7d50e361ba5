// The runs read straight from the grid must be the snapshot's runs, cell for cell and direction for
// direction, or the single connection and the move searches would disagree. The grid's runs are counted
// cell by cell, so they also check the snapshot's bit counting, across word boundaries on wide boards.
#include "board/GridRuns.h"

#include "board/FreeCellMap.h"
#include "board/TextBoard.h"

#include <gtest/gtest.h>
#include <random>

namespace pairpath {
namespace {

TEST(GridRuns, MatchTheSnapshotOnRandomBoards) {
    std::mt19937 random(77);
    for (int board = 0; board < 60; ++board) {
        // Every tenth board is wider or taller than one 64-cell word, up to three words.
        const int limit = board % 10 == 9 ? 190 : 12;
        const int columns = 1 + static_cast<int>(random() % limit);
        const int rows = 1 + static_cast<int>(random() % (board % 20 == 9 ? 12 : limit));
        testing::TextBoard text(columns, rows);
        for (int x = 1; x <= columns; ++x) {
            for (int y = 1; y <= rows; ++y) {
                // Wide boards mostly free, so runs cross the word boundaries.
                const auto kind = limit > 12 && random() % 8 != 0 ? 2 : random() % 3;
                if (kind != 0) {
                    text.PlaceTile(x, y, 1, kind == 2);
                }
            }
        }
        const BoardGrid& grid = text.Grid();
        FreeCellMap map;
        map.Build(grid.Width(), grid.Height(), [&](int x, int y) {
            const BoardItem* child = grid.At(x, y)->Child();
            return child == nullptr || child->IsFree();
        });
        const GridRuns runs(grid);
        for (int x = 0; x < grid.Width(); ++x) {
            for (int y = 0; y < grid.Height(); ++y) {
                EXPECT_EQ(runs.IsFree({x, y}), map.IsFree({x, y})) << text.Draw();
                for (auto direction :
                     {FreeCellMap::PlusX, FreeCellMap::MinusX, FreeCellMap::PlusY, FreeCellMap::MinusY}) {
                    const int run = map.Run({x, y}, direction);
                    ASSERT_EQ(runs.Run({x, y}, direction), run) << x << "," << y << "\n" << text.Draw();
                    EXPECT_TRUE(runs.Reaches({x, y}, direction, run));
                    EXPECT_FALSE(runs.Reaches({x, y}, direction, run + 1));
                }
            }
        }
    }
}

} // namespace
} // namespace pairpath
