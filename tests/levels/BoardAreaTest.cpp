#include "levels/BoardArea.h"

#include <gtest/gtest.h>

using pairpath::BoardArea;

// The board controller's layout on the fixed area: columns and tile counts per height. A change of the
// area's constants shows here first, and then in the level validator.
TEST(BoardAreaTest, ColumnsAndEvenTileCountsPerHeight) {
    struct Case {
        int Height, Columns;
        bool Playable;
    };
    for (auto c : {Case{3, 3, false}, Case{4, 4, true}, Case{5, 4, true}, Case{6, 5, true}, Case{7, 6, true},
                   Case{8, 7, true}, Case{9, 8, true}, Case{10, 9, true}, Case{11, 10, true},
                   Case{12, 11, true}, Case{13, 12, true}, Case{14, 12, true}, Case{15, 13, false}}) {
        SCOPED_TRACE(c.Height);
        EXPECT_EQ(BoardArea::ColumnsForHeight(c.Height), c.Columns);
        EXPECT_EQ(BoardArea::IsPlayableHeight(c.Height), c.Playable);
    }
    EXPECT_FALSE(BoardArea::IsPlayableHeight(0));
    EXPECT_FALSE(BoardArea::IsPlayableHeight(2)); // no room left for the cells once the margin ring is in
}

TEST(BoardAreaTest, CellSizeFollowsTheLayoutRule) {
    // b = 1160 - 7 * 6 = 1118; cell = (1118 - 2 * 1118 / 8) / 8.
    EXPECT_DOUBLE_EQ(BoardArea::CellSizeForHeight(8), (1118.0 - 2.0 * 1118.0 / 8.0) / 8.0);
    // Ten rows of cells and nine gaps fit the area's height.
    EXPECT_LT(10 * BoardArea::CellSizeForHeight(8) + 9 * BoardArea::Spacing, BoardArea::Height);
}
