#pragma once
// The board's connection search. Between two cells it finds the line through free cells that turns at
// most twice with the fewest turns, then the fewest cells, and among equal ones the one a depth-first
// walk in the neighbour order +x, -x, +y, -y meets first (ReferenceLineSearcher is that walk, kept to
// check this one against).
//
// Such a line is straight, an L, or three segments whose middle one runs along a single row or column,
// so instead of walking partial paths the search checks those few shapes against the free runs of a
// FreeCellMap: O(width + height) per search, no allocation. The searcher holds no state between calls
// apart from a scratch map for the predicate form of FindPath.
#include "board/FreeCellMap.h"
#include "board/GridPoint.h"
#include "board/Route.h"

#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace pairpath {

class GridRuns;

class LineSearcher {
public:
    LineSearcher(int width, int height);

    bool IsValidPoint(GridPoint point) const {
        return point.X >= 0 && point.X < _width && point.Y >= 0 && point.Y < _height;
    }

    // Points of the path's outline: the start, every turn and the end. 0, 1 or 2 points give 0, 1 or 2;
    // a longer path gives 2 plus its turns.
    static int CountCorners(std::span<const GridPoint> path);
    // The outline itself; the path must not be empty.
    static std::vector<GridPoint> GetCornerPath(std::span<const GridPoint> path);

    // The best path from start to stop, entering only points isValid admits (the start is never asked),
    // or none. Both points must be on the grid.
    std::optional<std::vector<GridPoint>> FindPath(GridPoint start, GridPoint stop,
                                                   const std::function<bool(GridPoint)>& isValid);
    // The same search over a prepared map; start and stop are admitted whatever the map says of them.
    // The map must have this searcher's size.
    std::optional<Route> FindRoute(GridPoint start, GridPoint stop, const FreeCellMap& cells) const;
    // The same over the grid's cells as they are, for a single search.
    std::optional<Route> FindRoute(GridPoint start, GridPoint stop, const GridRuns& cells) const;
    // An upper bound on the length of the route FindRoute returns between the two points (when it
    // returns one), in O(1): lets the longest-move search skip pairs that cannot beat its best.
    int MaxRouteLength(GridPoint start, GridPoint stop, const FreeCellMap& cells) const;

private:
    template <class Cells> void CheckEnds(GridPoint start, GridPoint stop, const Cells& cells) const;
    template <class Cells>
    std::optional<Route> FindRouteIn(GridPoint start, GridPoint stop, const Cells& cells) const;
    template <class Cells>
    std::optional<Route> FindTwoTurnRoute(GridPoint start, GridPoint stop, const Cells& cells) const;

    int _width;
    int _height;
    FreeCellMap _predicateCells;
};

} // namespace pairpath
