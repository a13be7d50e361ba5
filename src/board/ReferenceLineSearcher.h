#pragma once
// The connection search as a plain exhaustive depth-first walk: every path without repeated points that
// turns at most twice, neighbours tried in the order +x, -x, +y, -y, keeping the path with the fewest
// turns, then the fewest points, the first one met among equals. It defines what LineSearcher must
// return and is kept to check it against (tests, benchmarks, BoardLogic's reference mode).
//
// The walk reuses its point set and path list between searches (both empty between calls), so one
// search at a time runs on a searcher.
#include "board/GridPoint.h"

#include <functional>
#include <optional>
#include <vector>

namespace pairpath {

class ReferenceLineSearcher {
public:
    ReferenceLineSearcher(int width, int height);

    bool IsValidPoint(GridPoint point) const {
        return point.X >= 0 && point.X < _width && point.Y >= 0 && point.Y < _height;
    }

    // The best path from start to stop, entering only points isValid admits (the start is entered
    // without asking), or none.
    std::optional<std::vector<GridPoint>> FindPath(GridPoint start, GridPoint stop,
                                                   const std::function<bool(GridPoint)>& isValid);

private:
    void TestInternal(GridPoint point, GridPoint stop, const std::function<bool(GridPoint)>& isValid,
                      std::vector<GridPoint>& best);

    int _width;
    int _height;
    // The points of the path being explored, as a set over the grid's cells (index x * height + y).
    std::vector<bool> _tested;
    std::vector<GridPoint> _path; // the path being explored, from the start
};

} // namespace pairpath
