#pragma once
// The board's connection search. Between two cells it finds the line through free cells that turns at
// most twice with the fewest turns, then the fewest cells, and among equal ones the one a depth-first
// walk in the neighbour order +x, -x, +y, -y meets first (ReferenceLineSearcher is that walk, kept to
// check this one against).
//
// Such a line is straight, an L, or three segments whose middle one runs along a single row or column,
// so instead of walking partial paths the search checks those few shapes against how far each end
// reaches in a straight line and the free runs of a FreeCellMap: O(width + height) per search, no
// allocation. The searcher holds no state between calls
// apart from a scratch map for the predicate form of FindPath.
#include "board/FreeCellMap.h"
#include "board/GridPoint.h"
#include "board/Route.h"
#include "board/StraightReach.h"

#include <algorithm>
#include <cstdlib>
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
    // The same between two cells whose reaches over the map are known: a move search reads each tile's
    // reach once instead of once per pair.
    std::optional<Route> FindRoute(const StraightReach& start, const StraightReach& stop,
                                   const FreeCellMap& cells) const;
    // An upper bound on the length of the route FindRoute returns between the two cells (when it
    // returns one), in O(1): lets the longest-move search skip pairs that cannot beat its best.
    static int MaxRouteLength(const StraightReach& start, const StraightReach& stop) {
        const int distanceX = std::abs(stop.Point.X - start.Point.X);
        const int distanceY = std::abs(stop.Point.Y - start.Point.Y);
        // Straight lines and Ls are as short as any route; a two-turn route's length grows with the
        // distance of its middle segment from the ends, so the far ends of the shared reach bound it.
        int bound = distanceX + distanceY + 1;
        if (distanceY != 0) {
            bound =
                std::max(bound, MaxDetour(std::max(start.LowX, stop.LowX), std::min(start.HighX, stop.HighX),
                                          start.Point.X, stop.Point.X) +
                                    distanceY + 1);
        }
        if (distanceX != 0) {
            bound =
                std::max(bound, MaxDetour(std::max(start.LowY, stop.LowY), std::min(start.HighY, stop.HighY),
                                          start.Point.Y, stop.Point.Y) +
                                    distanceX + 1);
        }
        return bound;
    }

private:
    // The longest way from a to some m in [low, high] and on to b, or 0 when the range is empty.
    static int MaxDetour(int low, int high, int a, int b) {
        if (low > high) {
            return 0;
        }
        return std::max(std::abs(low - a) + std::abs(low - b), std::abs(high - a) + std::abs(high - b));
    }
    template <class Cells> void CheckEnds(GridPoint start, GridPoint stop, const Cells& cells) const;
    template <class Cells>
    std::optional<Route> FindRouteIn(GridPoint start, GridPoint stop, const Cells& cells) const;
    template <class Cells>
    std::optional<Route> RouteBetween(const StraightReach& start, const StraightReach& stop,
                                      const Cells& cells) const;
    template <class Cells>
    std::optional<Route> FindTwoTurnRoute(const StraightReach& start, const StraightReach& stop,
                                          const Cells& cells) const;

    int _width;
    int _height;
    FreeCellMap _predicateCells;
};

} // namespace pairpath
