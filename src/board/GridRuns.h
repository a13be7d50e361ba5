#pragma once
// The free runs of a board grid read straight from its cells, for a single connection: counting the few
// runs one search looks at costs far less than a FreeCellMap snapshot of the whole grid, and needs no
// notice of which tiles were freed or moved since the last call. Answers what a FreeCellMap built from
// the same grid at the same moment answers: a cell is free unless it holds a live tile.
#include "board/BoardGrid.h"
#include "board/BoardItem.h"
#include "board/BoardSocket.h"
#include "board/FreeCellMap.h"
#include "board/GridPoint.h"

namespace pairpath {

class GridRuns {
public:
    using Direction = FreeCellMap::Direction;

    // Every cell of the grid must hold a socket; the grid must outlive the view.
    explicit GridRuns(const BoardGrid& grid) : _grid(&grid) {}

    int Width() const { return _grid->Width(); }
    int Height() const { return _grid->Height(); }
    bool IsFree(GridPoint point) const {
        if (!_grid->Contains(point)) {
            return false;
        }
        const BoardItem* child = _grid->At(point)->Child();
        return child == nullptr || child->IsFree();
    }
    // Number of consecutive free cells after the point in the direction.
    int Run(GridPoint point, Direction direction) const { return CountFree(point, direction, -1); }
    // Whether at least count free cells follow the point: stops counting there.
    bool Reaches(GridPoint point, Direction direction, int count) const {
        return count <= 0 || CountFree(point, direction, count) >= count;
    }

private:
    // Counts free cells after the point, up to limit when it is not negative.
    int CountFree(GridPoint point, Direction direction, int limit) const {
        static constexpr int StepX[] = {1, -1, 0, 0};
        static constexpr int StepY[] = {0, 0, 1, -1};
        int count = 0;
        GridPoint at{point.X + StepX[direction], point.Y + StepY[direction]};
        while (count != limit && IsFree(at)) {
            ++count;
            at = {at.X + StepX[direction], at.Y + StepY[direction]};
        }
        return count;
    }

    const BoardGrid* _grid;
};

} // namespace pairpath
