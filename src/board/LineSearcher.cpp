#include "board/LineSearcher.h"

#include "board/GridRuns.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <tuple>

namespace pairpath {

namespace {

using Direction = FreeCellMap::Direction;

// Walks the path's outline: the first segment's axis comes from the first two points; a point off the
// current axis (compared with the last outline point) makes the previous point a turn.
template <class OnTurn> void VisitTurns(std::span<const GridPoint> path, OnTurn&& onTurn) {
    bool horizontal = path[0].X != path[1].X;
    GridPoint anchor = path[0];
    for (std::size_t i = 1; i < path.size(); ++i) {
        const bool turns = horizontal ? path[i].Y != anchor.Y : path[i].X != anchor.X;
        if (!turns) {
            continue;
        }
        anchor = path[i - 1];
        horizontal = !horizontal;
        onTurn(anchor);
    }
}

// The ordering of equally long two-turn routes that the depth-first walk produces. The walk meets
// complete paths in lexicographic order of their step directions (+x < -x < +y < -y), so a route that
// leaves in a smaller direction comes first. Between two routes leaving in the same direction, the walk
// tries going on straight before turning when the straight step is the smaller one: along +x and -x
// (smaller than any y step) the route whose first segment is longer comes first, along +y and -y
// (larger than any x step) the one that turns sooner.
struct TwoTurnKey {
    int Length;
    int FirstDirection;
    int Rank;

    friend bool operator<(const TwoTurnKey& a, const TwoTurnKey& b) {
        return std::tie(a.Length, a.FirstDirection, a.Rank) < std::tie(b.Length, b.FirstDirection, b.Rank);
    }
};

// The range of positions along a row (horizontal) or column that both ends can reach in a straight
// free line: the possible places of the middle segment.
struct Span {
    int Low;
    int High;
};

Span SharedReach(const StraightReach& start, const StraightReach& stop, bool horizontal) {
    if (horizontal) {
        return {std::max(start.LowX, stop.LowX), std::min(start.HighX, stop.HighX)};
    }
    return {std::max(start.LowY, stop.LowY), std::min(start.HighY, stop.HighY)};
}

int Sign(int value) {
    return (value > 0) - (value < 0);
}

} // namespace

LineSearcher::LineSearcher(int width, int height) : _width(width), _height(height) {
    if (width <= 0) {
        throw std::invalid_argument("width");
    }
    if (height <= 0) {
        throw std::invalid_argument("height");
    }
}

int LineSearcher::CountCorners(std::span<const GridPoint> path) {
    if (path.size() < 3) {
        return static_cast<int>(path.size());
    }
    int corners = 2;
    VisitTurns(path, [&](GridPoint) { ++corners; });
    return corners;
}

std::vector<GridPoint> LineSearcher::GetCornerPath(std::span<const GridPoint> path) {
    if (path.empty()) {
        throw std::invalid_argument("path");
    }
    std::vector<GridPoint> outline{path.front()};
    if (path.size() == 1) {
        return outline;
    }
    if (path.size() > 2) {
        VisitTurns(path, [&](GridPoint turn) { outline.push_back(turn); });
    }
    outline.push_back(path.back());
    return outline;
}

std::optional<std::vector<GridPoint>> LineSearcher::FindPath(GridPoint start, GridPoint stop,
                                                             const std::function<bool(GridPoint)>& isValid) {
    if (!IsValidPoint(start)) {
        throw std::invalid_argument("start");
    }
    if (!IsValidPoint(stop)) {
        throw std::invalid_argument("stop");
    }
    if (start == stop) {
        return std::vector<GridPoint>{start};
    }
    // The walk only ever enters the stop from a neighbour, after asking isValid about it.
    if (!isValid(stop)) {
        return std::nullopt;
    }
    _predicateCells.Build(_width, _height, [&](int x, int y) { return isValid({x, y}); });
    const auto route = FindRoute(start, stop, _predicateCells);
    if (!route) {
        return std::nullopt;
    }
    return route->Points();
}

template <class Cells>
void LineSearcher::CheckEnds(GridPoint start, GridPoint stop, const Cells& cells) const {
    if (cells.Width() != _width || cells.Height() != _height) {
        throw std::invalid_argument("cells");
    }
    if (!IsValidPoint(start)) {
        throw std::invalid_argument("start");
    }
    if (!IsValidPoint(stop)) {
        throw std::invalid_argument("stop");
    }
}

std::optional<Route> LineSearcher::FindRoute(GridPoint start, GridPoint stop,
                                             const FreeCellMap& cells) const {
    return FindRouteIn(start, stop, cells);
}

std::optional<Route> LineSearcher::FindRoute(GridPoint start, GridPoint stop, const GridRuns& cells) const {
    return FindRouteIn(start, stop, cells);
}

std::optional<Route> LineSearcher::FindRoute(const StraightReach& start, const StraightReach& stop,
                                             const FreeCellMap& cells) const {
    CheckEnds(start.Point, stop.Point, cells);
    if (start.Point == stop.Point) {
        return Route::Through({start.Point});
    }
    return RouteBetween(start, stop, cells);
}

template <class Cells>
std::optional<Route> LineSearcher::FindRouteIn(GridPoint start, GridPoint stop, const Cells& cells) const {
    CheckEnds(start, stop, cells);
    if (start == stop) {
        return Route::Through({start});
    }
    return RouteBetween(StraightReach::Of(start, cells), StraightReach::Of(stop, cells), cells);
}

template <class Cells>
std::optional<Route> LineSearcher::RouteBetween(const StraightReach& start, const StraightReach& stop,
                                                const Cells& cells) const {
    const GridPoint from = start.Point;
    const GridPoint to = stop.Point;
    const int stepX = Sign(to.X - from.X);
    const int stepY = Sign(to.Y - from.Y);
    // No turn: the only candidate is the straight line, and nothing beats it. The start must reach the
    // cell before the stop.
    if (stepY == 0 && start.SpansX(to.X - stepX)) {
        return Route::Through({from, to});
    }
    if (stepX == 0 && start.SpansY(to.Y - stepY)) {
        return Route::Through({from, to});
    }
    // One turn: two Ls of equal length; the one leaving along x is met first by the walk. The start
    // reaches the corner, the stop the cell before it.
    if (stepX != 0 && stepY != 0) {
        if (start.SpansX(to.X) && stop.SpansY(from.Y + stepY)) {
            return Route::Through({from, {to.X, from.Y}, to});
        }
        if (start.SpansY(to.Y) && stop.SpansX(from.X + stepX)) {
            return Route::Through({from, {from.X, to.Y}, to});
        }
    }
    return FindTwoTurnRoute(start, stop, cells);
}

template <class Cells>
std::optional<Route> LineSearcher::FindTwoTurnRoute(const StraightReach& startReach,
                                                    const StraightReach& stopReach,
                                                    const Cells& cells) const {
    const GridPoint start = startReach.Point;
    const GridPoint stop = stopReach.Point;
    const int dx = stop.X - start.X;
    const int dy = stop.Y - start.Y;
    const int distanceX = std::abs(dx);
    const int distanceY = std::abs(dy);
    std::optional<TwoTurnKey> bestKey;
    GridPoint firstTurn;
    GridPoint secondTurn;
    auto consider = [&](const TwoTurnKey& key, GridPoint first, GridPoint second) {
        if (bestKey && !(key < *bestKey)) {
            return;
        }
        bestKey = key;
        firstTurn = first;
        secondTurn = second;
    };
    // Along x, down a column m, along x again: both ends must reach column m along their rows.
    if (dy != 0) {
        const Direction towardY = dy > 0 ? FreeCellMap::PlusY : FreeCellMap::MinusY;
        const Span reach = SharedReach(startReach, stopReach, true);
        for (int m = reach.Low; m <= reach.High; ++m) {
            if (m == start.X || m == stop.X) {
                continue;
            }
            if (!cells.Reaches({m, start.Y}, towardY, distanceY - 1)) {
                continue;
            }
            const int length = std::abs(m - start.X) + std::abs(m - stop.X) + distanceY + 1;
            const bool plus = m > start.X;
            consider({length, plus ? 0 : 1, plus ? -m : m}, {m, start.Y}, {m, stop.Y});
        }
    }
    // Along y, along a row m, along y again.
    if (dx != 0) {
        const Direction towardX = dx > 0 ? FreeCellMap::PlusX : FreeCellMap::MinusX;
        const Span reach = SharedReach(startReach, stopReach, false);
        for (int m = reach.Low; m <= reach.High; ++m) {
            if (m == start.Y || m == stop.Y) {
                continue;
            }
            if (!cells.Reaches({start.X, m}, towardX, distanceX - 1)) {
                continue;
            }
            const int length = std::abs(m - start.Y) + std::abs(m - stop.Y) + distanceX + 1;
            const bool plus = m > start.Y;
            consider({length, plus ? 2 : 3, plus ? m : -m}, {start.X, m}, {stop.X, m});
        }
    }
    if (!bestKey) {
        return std::nullopt;
    }
    return Route::Through({start, firstTurn, secondTurn, stop});
}

} // namespace pairpath
