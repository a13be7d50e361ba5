#pragma once
// How many tile columns and how large a cell a board gets in its grid rectangle: the rows are fixed by the
// level (its tile rows plus the margin ring), the cell side follows from the rectangle's height, and the
// column count from how many such cells fit across. One rule for the board controller that lays the
// board out and for the level catalogue that must know each height's tile count in advance.
// Computed in double precision with halves rounded to even, as the board has always done.
#include <cmath>

namespace pairpath {

struct BoardLayout {
    // b = rh - (height - 1) * sy; columns = rw / (b / height + sy), halves to even.
    static int Columns(double rw, double rh, double sy, int height) {
        if (height <= 0) {
            return 0;
        }
        // nearbyint rounds halves to even in the default rounding mode.
        return static_cast<int>(std::nearbyint(rw / (RowBudget(rh, sy, height) / height + sy)));
    }

    // cell = (b - 2b / height) / height: the side of one square cell, margin ring included in the rows.
    static double CellSize(double rh, double sy, int height) {
        if (height <= 0) {
            return 0;
        }
        const double b = RowBudget(rh, sy, height);
        return (b - 2 * b / height) / height;
    }

private:
    static double RowBudget(double rh, double sy, int height) { return rh - (height - 1) * sy; }
};

} // namespace pairpath
