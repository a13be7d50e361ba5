#include "board/BoardLogic.h"

#include "board/BoardItem.h"
#include "board/BoardSocket.h"
#include "board/GridRuns.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace pairpath {

BoardLogic::BoardLogic(const BoardGrid& elements, SearchMode mode)
    : _elements(&elements), _width(elements.Width()), _height(elements.Height()), _mode(mode),
      _boardGraph(_width, _height), _referenceGraph(_width, _height), _cells(elements) {
    for (int x = 0; x < _width; ++x) {
        for (int y = 0; y < _height; ++y) {
            const BoardSocket* socket = elements.At(x, y);
            if (socket == nullptr || !(socket->Point == GridPoint{x, y})) {
                throw std::invalid_argument("elements");
            }
        }
    }
}

std::array<GridPoint, 4> BoardLogic::GetNeighbors(GridPoint point) {
    return {{{point.X + 1, point.Y}, {point.X - 1, point.Y}, {point.X, point.Y + 1}, {point.X, point.Y - 1}}};
}

bool BoardLogic::IsLive(const BoardSocket* socket) {
    const BoardItem* child = socket->Child();
    return child != nullptr && !child->IsFree();
}

bool BoardLogic::Match(const BoardItem& a, const BoardItem& b) {
    return a.Identifier() == b.Identifier();
}

// Only tile positions are asked about, whose neighbours exist thanks to the margin; a point off the grid
// counts as a wall all the same, so a stray question cannot open a line through nowhere.
bool BoardLogic::IsValid(GridPoint point) const {
    const BoardSocket* socket = GetElement(point);
    return socket != nullptr && !IsLive(socket);
}

bool BoardLogic::HaveValidNeighbors(GridPoint point) const {
    const auto neighbors = GetNeighbors(point);
    return std::any_of(neighbors.begin(), neighbors.end(), [&](GridPoint n) { return IsValid(n); });
}

std::vector<BoardSocket*> BoardLogic::ToSockets(std::span<const GridPoint> points) const {
    std::vector<BoardSocket*> sockets;
    sockets.reserve(points.size());
    for (const GridPoint point : points) {
        sockets.push_back(GetElement(point));
    }
    return sockets;
}

bool BoardLogic::IsGameComplete() const {
    for (int x = 0; x < _width; ++x) {
        for (int y = 0; y < _height; ++y) {
            if (IsLive(_elements->At(x, y))) {
                return false;
            }
        }
    }
    return true;
}

std::optional<std::vector<BoardSocket*>> BoardLogic::CanConnectPath(BoardSocket& start, BoardSocket& stop) {
    PathResult result = ComputePath(start, stop);
    if (!result.Path || result.Count >= 5) {
        return std::nullopt;
    }
    return std::move(result.Path);
}

PathResult BoardLogic::ComputePath(BoardSocket& start, BoardSocket& stop) {
    if (AreNeighbors(start.Point, stop.Point)) {
        return {std::vector<BoardSocket*>{&start, &stop}, 2};
    }
    if (!HaveValidNeighbors(start.Point) || !HaveValidNeighbors(stop.Point)) {
        return {};
    }
    if (_mode == SearchMode::Reference) {
        const GridPoint target = stop.Point;
        const auto points = _referenceGraph.FindPath(start.Point, target,
                                                     [&](GridPoint p) { return p == target || IsValid(p); });
        if (!points) {
            return {};
        }
        return {ToSockets(*points), LineSearcher::CountCorners(*points)};
    }
    // One connection reads only the runs it looks at, straight from the grid: a snapshot of every
    // cell would cost many times the search itself.
    const auto route = _boardGraph.FindRoute(start.Point, stop.Point, GridRuns(*_elements));
    if (!route) {
        return {};
    }
    return {ToSockets(route->Points()), route->CornerCount()};
}

std::optional<Move> BoardLogic::TryToGetMove() {
    return _mode == SearchMode::Reference ? ReferenceTryToGetMove() : FastTryToGetMove();
}

std::optional<Move> BoardLogic::TryGetLongestMove() {
    return _mode == SearchMode::Reference ? ReferenceTryGetLongestMove() : FastTryGetLongestMove();
}

// The plain scans walk every ordered pair (A, B) of matching live tiles, A in scan order and B in scan
// order for each A, each through ComputePath; the visitor answers true to stop the walk.
template <class Visit> void BoardLogic::ForEachComputedPair(Visit visit) {
    for (int x = 0; x < _width; ++x) {
        for (int y = 0; y < _height; ++y) {
            BoardSocket* a = _elements->At(x, y);
            if (!IsLive(a)) {
                continue;
            }
            for (int x2 = 0; x2 < _width; ++x2) {
                for (int y2 = 0; y2 < _height; ++y2) {
                    BoardSocket* b = _elements->At(x2, y2);
                    if (b == a || !IsLive(b) || !Match(*a->Child(), *b->Child())) {
                        continue;
                    }
                    if (visit(a, b, ComputePath(*a, *b))) {
                        return;
                    }
                }
            }
        }
    }
}

std::optional<Move> BoardLogic::ReferenceTryToGetMove() {
    std::optional<Move> found;
    ForEachComputedPair([&](BoardSocket* a, BoardSocket* b, PathResult result) {
        if (!result.Path || result.Count >= 5) {
            return false;
        }
        found = Move{a, b, std::move(*result.Path)};
        return true;
    });
    return found;
}

std::optional<Move> BoardLogic::ReferenceTryGetLongestMove() {
    std::optional<Move> best;
    ForEachComputedPair([&](BoardSocket* a, BoardSocket* b, PathResult result) {
        if (result.Path && result.Count <= 4 && (!best || result.Path->size() > best->Path.size())) {
            best = Move{a, b, std::move(*result.Path)};
        }
        return false;
    });
    return best;
}

// The fast scans: the tracked copy of the grid, brought up to date once per call, only matching pairs,
// each pair once.

std::optional<Route> BoardLogic::RouteBetween(int start, int stop) const {
    const StraightReach& from = _cells.Reach(start);
    const StraightReach& to = _cells.Reach(stop);
    if (AreNeighbors(from.Point, to.Point)) {
        return Route::Through({from.Point, to.Point});
    }
    if (from.WalledIn() || to.WalledIn()) {
        return std::nullopt;
    }
    return _boardGraph.FindRoute(from, to, _cells.FreeCells());
}

std::optional<Move> BoardLogic::FastTryToGetMove() {
    _cells.Refresh();
    for (const TrackedBoard::Pair pair : _cells.Pairs()) {
        if (const auto route = RouteBetween(pair.First, pair.Second)) {
            return Move{_cells.Socket(pair.First), _cells.Socket(pair.Second), ToSockets(route->Points())};
        }
    }
    return std::nullopt;
}

std::optional<Move> BoardLogic::FastTryGetLongestMove() {
    _cells.Refresh();
    TrackedBoard::Pair best{};
    std::optional<Route> bestRoute;
    int bestLength = 0;
    for (const TrackedBoard::Pair pair : _cells.Pairs()) {
        // No line joins the pair, or none strictly longer than the best so far: the one found first
        // among equally long ones stays.
        if (pair.MaxLength <= bestLength) {
            continue;
        }
        const auto route = RouteBetween(pair.First, pair.Second);
        if (route && route->Length() > bestLength) {
            best = pair;
            bestLength = route->Length();
            bestRoute = route;
        }
    }
    if (!bestRoute) {
        return std::nullopt;
    }
    return Move{_cells.Socket(best.First), _cells.Socket(best.Second), ToSockets(bestRoute->Points())};
}

} // namespace pairpath
