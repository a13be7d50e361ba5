#include "board/ArrangementTester.h"

#include "board/BoardItem.h"
#include "board/BoardSocket.h"

#include <cstdlib>
#include <stdexcept>

namespace pairpath {

namespace {

BoardItem* LiveChild(const BoardSocket* socket) {
    BoardItem* child = socket->Child();
    return child != nullptr && !child->IsFree() ? child : nullptr;
}

} // namespace

ArrangementTester::ArrangementTester(const BoardGrid& grid) : _searcher(grid.Width(), grid.Height()) {
    // Room for a tile in every cell: a reshuffle makes a tester each time, the lists are not grown.
    const std::size_t cells = grid.Cells().size();
    _tiles.reserve(cells);
    _points.reserve(cells);
    _walledIn.reserve(cells);
    _freeCells.Build(grid.Width(), grid.Height(), [&](int x, int y) {
        BoardItem* live = LiveChild(grid.At(x, y));
        if (live == nullptr) {
            return true;
        }
        _tiles.push_back(live);
        _points.push_back({x, y});
        return false;
    });
    _count = static_cast<int>(_tiles.size());
    for (const GridPoint point : _points) {
        _walledIn.push_back(_freeCells.IsWalledIn(point) ? 1 : 0);
    }
    _connections.assign(static_cast<std::size_t>(_count) * static_cast<std::size_t>(_count),
                        Connection::Unknown);
    _lastWithIdentifier.resize(static_cast<std::size_t>(_count));
    _previousMatch.resize(static_cast<std::size_t>(_count));
}

bool ArrangementTester::HasMove(std::span<const int> identifiers) {
    if (identifiers.size() != _tiles.size()) {
        throw std::invalid_argument("identifiers");
    }
    // Each tile is tried against the earlier tiles with its identifier, newest first, through a chain
    // of previous matches that this try builds as it goes.
    std::fill(_lastWithIdentifier.begin(), _lastWithIdentifier.end(), -1);
    for (int tile = 0; tile < _count; ++tile) {
        const int identifier = identifiers[static_cast<std::size_t>(tile)];
        if (identifier < 0 || identifier >= _count) {
            throw std::invalid_argument("identifiers");
        }
        int& last = _lastWithIdentifier[static_cast<std::size_t>(identifier)];
        for (int earlier = last; earlier >= 0; earlier = _previousMatch[static_cast<std::size_t>(earlier)]) {
            if (Connects(earlier, tile)) {
                return true;
            }
        }
        _previousMatch[static_cast<std::size_t>(tile)] = last;
        last = tile;
    }
    return false;
}

bool ArrangementTester::Connects(int a, int b) {
    Connection& known = _connections[static_cast<std::size_t>(a) * static_cast<std::size_t>(_count) +
                                     static_cast<std::size_t>(b)];
    if (known == Connection::Unknown) {
        known = SearchConnection(a, b) ? Connection::Joined : Connection::Apart;
    }
    return known == Connection::Joined;
}

// As BoardLogic joins two live tiles: neighbours always, a walled-in tile nothing else, otherwise a line
// through the free cells.
bool ArrangementTester::SearchConnection(int a, int b) const {
    const GridPoint from = _points[static_cast<std::size_t>(a)];
    const GridPoint to = _points[static_cast<std::size_t>(b)];
    if (std::abs(from.X - to.X) + std::abs(from.Y - to.Y) == 1) {
        return true;
    }
    if (_walledIn[static_cast<std::size_t>(a)] != 0 || _walledIn[static_cast<std::size_t>(b)] != 0) {
        return false;
    }
    return _searcher.FindRoute(from, to, _freeCells).has_value();
}

} // namespace pairpath
