#pragma once
// How far a line can run straight from a cell through free cells, in each of the four directions: the
// first and last column of its row, and the first and last row of its column, that it reaches (its own
// included). A line's ends and turns must lie within these spans, so the searches read them once per
// tile instead of once per pair of tiles.
#include "board/FreeCellMap.h"
#include "board/GridPoint.h"

namespace pairpath {

struct StraightReach {
    GridPoint Point;
    int LowX = 0;
    int HighX = 0;
    int LowY = 0;
    int HighY = 0;

    // Cells is a FreeCellMap or anything with the same Run.
    template <class Cells> static StraightReach Of(GridPoint point, const Cells& cells) {
        return {point, point.X - cells.Run(point, FreeCellMap::MinusX),
                point.X + cells.Run(point, FreeCellMap::PlusX),
                point.Y - cells.Run(point, FreeCellMap::MinusY),
                point.Y + cells.Run(point, FreeCellMap::PlusY)};
    }

    // Whether a straight free line joins the cell to column x of its row, or to row y of its column.
    bool SpansX(int x) const { return LowX <= x && x <= HighX; }
    bool SpansY(int y) const { return LowY <= y && y <= HighY; }
    // True when none of the four neighbours is free.
    bool WalledIn() const {
        return LowX == Point.X && HighX == Point.X && LowY == Point.Y && HighY == Point.Y;
    }
};

} // namespace pairpath
