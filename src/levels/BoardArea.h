#pragma once
// The board's play area on the 1080 x 1920 reference canvas. Its size is fixed in canvas units, so the
// number of tile columns a level gets depends only on its height, never on the window. The game scene
// sizes the board's grid layout group with these numbers, and the level tools (tools/make-levels,
// tools/validate-levels) mirror them: change them in all three places together. A landscape window shows
// the area larger, its spacing grown with it (LevelScreenLayout): the same shape, so the same columns.
//
// The columns come out as round(Width * height / (Height + Spacing)), so the area's shape fixes the
// ratio of columns to rows. At 1040 / 1166 = 0.892 every height from 4 to 14 gives an even tile count
// (16, 20, 30, 42, 56, 72, 90, 110, 132, 156, 168 tiles), so boards grow one row at a time; the ratio
// may move only within 0.885 to 0.9 (13 rows need 12 columns, 5 rows 4) or some heights turn odd.
//
// The columns and cell size come from the board's own layout rule, so they are the ones the board shows.
#include "board/BoardLayout.h"

namespace pairpath {

struct BoardArea {
    static constexpr float Width = 1040.0f; // the grid layout group's rectangle
    static constexpr float Height = 1160.0f;
    static constexpr float Spacing = 6.0f; // between cells, both ways

    static int ColumnsForHeight(int height) { return BoardLayout::Columns(Width, Height, Spacing, height); }
    static double CellSizeForHeight(int height) { return BoardLayout::CellSize(Height, Spacing, height); }

    static int TileCount(int height) { return height * ColumnsForHeight(height); }

    // The tiles are paired two or four at a time, so a usable height gives an even tile count.
    static bool IsPlayableHeight(int height) {
        return CellSizeForHeight(height) > 0 && ColumnsForHeight(height) > 0 && TileCount(height) % 2 == 0;
    }
};

} // namespace pairpath
