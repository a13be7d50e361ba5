#include "board/BoardLogic.h"

#include "board/BoardItem.h"
#include "board/BoardSocket.h"
#include "board/GridRuns.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <stdexcept>

namespace pairpath {

BoardLogic::BoardLogic(const BoardGrid& elements, SearchMode mode)
    : _elements(&elements), _width(elements.Width()), _height(elements.Height()), _mode(mode),
      _boardGraph(_width, _height), _referenceGraph(_width, _height) {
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
    const BoardItem* child = socket->Child.Get();
    return child != nullptr && !child->IsFree;
}

bool BoardLogic::Match(const BoardItem& a, const BoardItem& b) {
    return a.Identifier == b.Identifier;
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
                    if (b == a || !IsLive(b) || !Match(*a->Child, *b->Child)) {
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

// The fast scans: one snapshot of the grid per call, only matching pairs, each pair once.

void BoardLogic::PrepareMoveSearch() {
    // One pass over the grid gives both the free cells and the live tiles in scan order.
    _liveTiles.clear();
    const auto& cells = _elements->Cells();
    std::size_t next = 0; // the build asks about the cells in the grid's own order
    _freeCells.Build(_width, _height, [&](int, int) {
        BoardSocket* socket = cells[next++];
        const BoardItem* child = socket->Child.Get();
        if (child == nullptr || child->IsFree) {
            return true;
        }
        _liveTiles.push_back({socket, child, {}});
        return false;
    });
    for (LiveTile& tile : _liveTiles) {
        tile.Reach = StraightReach::Of(tile.Socket->Point, _freeCells);
    }
    LinkMatches();
}

namespace {

// Identifiers as sortable numbers, the absent one below every present one.
long long IdentifierKey(const std::optional<int>& identifier) {
    return identifier ? static_cast<long long>(*identifier) : std::numeric_limits<long long>::min();
}

} // namespace

void BoardLogic::LinkMatches() {
    const std::size_t count = _liveTiles.size();
    _nextMatch.assign(count, -1);
    int low = std::numeric_limits<int>::max();
    int high = std::numeric_limits<int>::min();
    for (const LiveTile& tile : _liveTiles) {
        if (tile.Item->Identifier) {
            low = std::min(low, *tile.Item->Identifier);
            high = std::max(high, *tile.Item->Identifier);
        }
    }
    const long long range = low <= high ? static_cast<long long>(high) - low + 1 : 0;
    // Picture identifiers are small and dense: link through a table indexed by identifier (slot 0 for
    // the absent one). Anything wider is linked through a sort.
    if (range <= 4 * static_cast<long long>(count) + 64) {
        _lastWithIdentifier.assign(static_cast<std::size_t>(range) + 1, -1);
        for (std::size_t i = 0; i < count; ++i) {
            const auto& identifier = _liveTiles[i].Item->Identifier;
            int& last = _lastWithIdentifier[identifier ? static_cast<std::size_t>(*identifier - low) + 1 : 0];
            if (last >= 0) {
                _nextMatch[static_cast<std::size_t>(last)] = static_cast<int>(i);
            }
            last = static_cast<int>(i);
        }
        return;
    }
    _sortedTiles.clear();
    for (std::size_t i = 0; i < count; ++i) {
        _sortedTiles.emplace_back(IdentifierKey(_liveTiles[i].Item->Identifier), static_cast<int>(i));
    }
    std::sort(_sortedTiles.begin(), _sortedTiles.end());
    for (std::size_t i = 1; i < count; ++i) {
        if (_sortedTiles[i - 1].first == _sortedTiles[i].first) {
            _nextMatch[static_cast<std::size_t>(_sortedTiles[i - 1].second)] = _sortedTiles[i].second;
        }
    }
}

template <class Visit> void BoardLogic::VisitPairs(Visit&& visit) const {
    for (std::size_t a = 0; a < _liveTiles.size(); ++a) {
        for (int b = _nextMatch[a]; b >= 0; b = _nextMatch[static_cast<std::size_t>(b)]) {
            if (!visit(_liveTiles[a], _liveTiles[static_cast<std::size_t>(b)])) {
                return;
            }
        }
    }
}

std::optional<Route> BoardLogic::RouteBetween(const LiveTile& start, const LiveTile& stop) const {
    const GridPoint from = start.Socket->Point;
    const GridPoint to = stop.Socket->Point;
    if (AreNeighbors(from, to)) {
        return Route::Through({from, to});
    }
    if (start.Reach.WalledIn() || stop.Reach.WalledIn()) {
        return std::nullopt;
    }
    return _boardGraph.FindRoute(start.Reach, stop.Reach, _freeCells);
}

std::optional<Move> BoardLogic::FastTryToGetMove() {
    PrepareMoveSearch();
    std::optional<Move> found;
    VisitPairs([&](const LiveTile& a, const LiveTile& b) {
        const auto route = RouteBetween(a, b);
        if (!route) {
            return true;
        }
        found = Move{a.Socket, b.Socket, ToSockets(route->Points())};
        return false;
    });
    return found;
}

std::optional<Move> BoardLogic::FastTryGetLongestMove() {
    PrepareMoveSearch();
    const LiveTile* bestStart = nullptr;
    const LiveTile* bestStop = nullptr;
    std::optional<Route> bestRoute;
    int bestLength = 0;
    VisitPairs([&](const LiveTile& a, const LiveTile& b) {
        const GridPoint from = a.Socket->Point;
        const GridPoint to = b.Socket->Point;
        const bool neighbors = AreNeighbors(from, to);
        // A walled-in tile joins only its neighbours: the cheapest rejection goes first.
        if (!neighbors && (a.Reach.WalledIn() || b.Reach.WalledIn())) {
            return true;
        }
        // Once a move is known, a pair can only matter if its line could be strictly longer: adjacent
        // tiles give two cells, which no line is shorter than.
        if (bestRoute && (neighbors || LineSearcher::MaxRouteLength(a.Reach, b.Reach) <= bestLength)) {
            return true;
        }
        auto route = RouteBetween(a, b);
        if (route && route->Length() > bestLength) {
            bestStart = &a;
            bestStop = &b;
            bestLength = route->Length();
            bestRoute = route;
        }
        return true;
    });
    if (!bestRoute) {
        return std::nullopt;
    }
    return Move{bestStart->Socket, bestStop->Socket, ToSockets(bestRoute->Points())};
}

} // namespace pairpath
