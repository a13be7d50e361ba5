/*
 * Turns the grid's change record into current tiles, chains of equal keys, straight reaches and a
 * pair list. Refresh drives the stages in a fixed order, cells and chains, then reaches, then
 * pairs with their bounds, because each stage reads what the one before left. Cell updates don't
 * touch the pair list; they leave marks in _turned, _leftChains, _reachChanged, _pairsChanged and
 * _boundsChanged, which the later stages use up. A new pair causes a full relisting, while a lost
 * pair or a changed reach is patched into the list already there.
 */
#include "board/TrackedBoard.h"

#include "board/BoardItem.h"
#include "board/BoardSocket.h"
#include "board/LineSearcher.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace pairpath {

namespace {

// No int widened to long long can equal this value. Tiles without an identifier all share it, so
// they chain and pair with one another.
constexpr long long AbsentKey = std::numeric_limits<long long>::min();

// Identifiers as sortable numbers, the absent one below every present one.
long long IdentifierKey(const std::optional<int>& identifier) {
    return identifier ? static_cast<long long>(*identifier) : AbsentKey;
}

} // namespace

TrackedBoard::TrackedBoard(const BoardGrid& grid)
    : _grid(&grid), _width(grid.Width()), _height(grid.Height()),
      _cells(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height)), _reaches(_cells.size()),
      _reachChanged(_cells.size(), 0) {}

void TrackedBoard::Refresh() {
    const GridChanges& changes = _grid->Changes();
    // The _read test covers the first call, when a grid at version 0 would otherwise look already
    // read.
    if (_read && changes.Version() == _version) {
        return;
    }
    _turned.clear();
    if (!_read) {
        ReadAll();
    } else if (!changes.VisitSince(_version, [&](GridPoint point) { ReadCell(point); })) {
        // Only a whole new deal of identifiers leaves every tile where it was.
        if (changes.OnlyIdentifiersSince(_version)) {
            LinkAll(true);
        } else {
            ReadAll();
        }
    }
    // Runs after all cell changes are in the free map, since one reach can depend on several of
    // them.
    UpdateReaches();
    if (_pairsChanged) {
        ListPairs();
    } else {
        DropLeftPairs();
        if (_boundsChanged) {
            UpdateBounds();
        }
    }
    _version = changes.Version();
    _read = true;
}

const BoardItem* TrackedBoard::LiveTile(int cell) const {
    const BoardItem* child = Socket(cell)->Child();
    return child != nullptr && !child->IsFree() ? child : nullptr;
}

void TrackedBoard::ReadAll() {
    // The counter stands in for x * height + y, so Build must ask about each cell exactly once and
    // in that order.
    int next = 0; // the build asks about the cells in scan order
    _freeCells.Build(_width, _height, [&](int, int) {
        _cells[static_cast<std::size_t>(next)].Tile = LiveTile(next);
        return _cells[static_cast<std::size_t>(next++)].Tile == nullptr;
    });
    // Needs the finished map: a run may cross cells that come later in the scan.
    _freeCells.ForEachTaken([&](int x, int y) {
        _reaches[static_cast<std::size_t>(x * _height + y)] = StraightReach::Of({x, y}, _freeCells);
    });
    LinkAll(true);
}

void TrackedBoard::ReadCell(GridPoint point) {
    // An outside point could alias a real cell: (0, height) would give the index of (1, 0).
    if (!_grid->Contains(point)) {
        return;
    }
    const int index = point.X * _height + point.Y;
    Cell& cell = _cells[static_cast<std::size_t>(index)];
    const BoardItem* tile = LiveTile(index);
    // A free cell gets key 0, which may also be a real identifier, so key comparisons must check
    // Tile as well.
    const long long key = tile != nullptr ? IdentifierKey(tile->Identifier()) : 0;
    const bool opens = tile == nullptr && cell.Tile != nullptr;
    const bool closes = tile != nullptr && cell.Tile == nullptr;
    if (cell.Tile != nullptr && !opens && key == cell.Key) {
        cell.Tile = tile; // perhaps another tile with the same identifier: the chain stays
        return;
    }
    if (cell.Tile != nullptr) {
        Unlink(index);
    }
    if (opens || closes) {
        _freeCells.Set(point, opens);
        _turned.push_back(point);
    }
    cell.Tile = tile;
    // Must be set before LinkIn, which looks for partners by this key.
    cell.Key = key;
    if (tile != nullptr) {
        LinkIn(index);
    }
}

// A cell's reach runs along its row and its column only, so a cell that opened or closed changes the
// reaches in its own row and column and nowhere else.
void TrackedBoard::UpdateReaches() {
    for (const GridPoint point : _turned) {
        for (int y = 0; y < _height; ++y) {
            SetReach(point.X, y);
        }
        for (int x = 0; x < _width; ++x) {
            SetReach(x, point.Y);
        }
    }
}

void TrackedBoard::SetReach(int x, int y) {
    const std::size_t index = static_cast<std::size_t>(x * _height + y);
    const Cell& cell = _cells[index];
    // A free cell keeps its outdated reach. When a tile lands there the cell is in _turned, so its
    // reach is then computed afresh.
    if (cell.Tile == nullptr) {
        return;
    }
    const StraightReach reach = StraightReach::Of({x, y}, _freeCells);
    StraightReach& kept = _reaches[index];
    if (reach.LowX == kept.LowX && reach.HighX == kept.HighX && reach.LowY == kept.LowY &&
        reach.HighY == kept.HighY && reach.Point == kept.Point) {
        return;
    }
    kept = reach;
    // Only a tile with a partner is in a pair.
    if (cell.Previous >= 0 || cell.Next >= 0) {
        // A tile without a partner needs no mark: if it gains one later, LinkIn asks for a
        // relisting, which computes the bounds from current reaches.
        _reachChanged[index] = 1;
        _boundsChanged = true;
    }
}

void TrackedBoard::LinkAll(bool readKeys) {
    _pairsChanged = true;
    long long low = std::numeric_limits<long long>::max();
    long long high = AbsentKey;
    std::size_t live = 0;
    _freeCells.ForEachTaken([&](int x, int y) {
        Cell& cell = _cells[static_cast<std::size_t>(x * _height + y)];
        if (readKeys) {
            cell.Key = IdentifierKey(cell.Tile->Identifier());
        }
        cell.Previous = -1;
        cell.Next = -1;
        ++live;
        if (cell.Key != AbsentKey) {
            low = std::min(low, cell.Key);
            high = std::max(high, cell.Key);
        }
    });
    auto chain = [&](int earlier, int later) {
        _cells[static_cast<std::size_t>(earlier)].Next = later;
        _cells[static_cast<std::size_t>(later)].Previous = earlier;
    };
    // With no identifiers present, low stays above high and the range is 0, leaving just slot 0.
    // Keys 3 and 5 give range 3 and four slots, with key 5 in slot 3. With 40 live tiles the table
    // is used up to a range of 224.
    const long long range = low <= high ? high - low + 1 : 0;
    // Picture identifiers are small and dense: chained through a table indexed by key (slot 0 for the
    // absent identifier). Anything wider is chained through a sort.
    if (range <= 4 * static_cast<long long>(live) + 64) {
        _lastWithKey.assign(static_cast<std::size_t>(range) + 1, -1);
        _freeCells.ForEachTaken([&](int x, int y) {
            const int index = x * _height + y;
            const long long key = _cells[static_cast<std::size_t>(index)].Key;
            int& last = _lastWithKey[key == AbsentKey ? 0 : static_cast<std::size_t>(key - low) + 1];
            if (last >= 0) {
                chain(last, index);
            }
            last = index;
        });
        return;
    }
    _sortedCells.clear();
    _freeCells.ForEachTaken([&](int x, int y) {
        const int index = x * _height + y;
        _sortedCells.emplace_back(_cells[static_cast<std::size_t>(index)].Key, index);
    });
    // Pairs sort by key and then by cell index, so equal keys end up adjacent and in scan order,
    // as the chains require.
    std::sort(_sortedCells.begin(), _sortedCells.end());
    for (std::size_t i = 1; i < _sortedCells.size(); ++i) {
        if (_sortedCells[i - 1].first == _sortedCells[i].first) {
            chain(_sortedCells[i - 1].second, _sortedCells[i].second);
        }
    }
}

void TrackedBoard::Unlink(int index) {
    Cell& cell = _cells[static_cast<std::size_t>(index)];
    if (cell.Previous >= 0 || cell.Next >= 0) {
        // Recording this cell alone is enough, since each pair that is lost contains it. It must
        // happen before the links are reset, as they show whether it had partners.
        _leftChains.push_back(index);
    }
    if (cell.Previous >= 0) {
        _cells[static_cast<std::size_t>(cell.Previous)].Next = cell.Next;
    }
    if (cell.Next >= 0) {
        _cells[static_cast<std::size_t>(cell.Next)].Previous = cell.Previous;
    }
    cell.Previous = -1;
    cell.Next = -1;
}

// The nearest live cell with the key before this one (or, without one, after it) places it in the
// chain: the walk through the grid costs less than a table of chains to keep.
void TrackedBoard::LinkIn(int index) {
    Cell& cell = _cells[static_cast<std::size_t>(index)];
    auto sameKey = [&](int other) {
        const Cell& candidate = _cells[static_cast<std::size_t>(other)];
        return candidate.Tile != nullptr && candidate.Key == cell.Key;
    };
    int previous = index - 1;
    while (previous >= 0 && !sameKey(previous)) {
        --previous;
    }
    int next = -1;
    if (previous >= 0) {
        // Chains follow scan order and previous is the nearest earlier match, so its Next already
        // lies beyond this cell. Putting 5 into the chain 2, 9 finds previous 2 and next 9, giving
        // 2, 5, 9.
        next = _cells[static_cast<std::size_t>(previous)].Next;
    } else {
        const int count = static_cast<int>(_cells.size());
        next = index + 1;
        while (next < count && !sameKey(next)) {
            ++next;
        }
        next = next < count ? next : -1;
    }
    cell.Previous = previous;
    cell.Next = next;
    if (previous >= 0) {
        _cells[static_cast<std::size_t>(previous)].Next = index;
    }
    if (next >= 0) {
        _cells[static_cast<std::size_t>(next)].Previous = index;
    }
    _pairsChanged = _pairsChanged || previous >= 0 || next >= 0;
}

void TrackedBoard::ListPairs() {
    _pairs.clear();
    _freeCells.ForEachTaken([&](int x, int y) {
        const int first = x * _height + y;
        // Following the chain forward yields each pair once: 2, 5, 9 gives (2, 5), (2, 9) and (5,
        // 9).
        for (int second = _cells[static_cast<std::size_t>(first)].Next; second >= 0;
             second = _cells[static_cast<std::size_t>(second)].Next) {
            _pairs.push_back({first, second, MaxLength(first, second)});
        }
    });
    _pairsChanged = false;
    // The new list already reflects departed cells and current reaches, so pending marks are
    // dropped.
    _leftChains.clear();
    std::fill(_reachChanged.begin(), _reachChanged.end(), 0);
    _boundsChanged = false;
}

// A tile that left its chain (freed, or dealt another identifier) takes its pairs along; the others
// keep their order and their bounds.
void TrackedBoard::DropLeftPairs() {
    if (_leftChains.empty()) {
        return;
    }
    std::erase_if(_pairs, [&](const Pair& pair) {
        return std::find_if(_leftChains.begin(), _leftChains.end(), [&](int cell) {
                   return pair.First == cell || pair.Second == cell;
               }) != _leftChains.end();
    });
    _leftChains.clear();
}

int TrackedBoard::MaxLength(int first, int second) const {
    const StraightReach& from = Reach(first);
    const StraightReach& to = Reach(second);
    // Tested before WalledIn, because two adjacent tiles surrounded by others are both walled in
    // and yet still join.
    if (std::abs(from.Point.X - to.Point.X) + std::abs(from.Point.Y - to.Point.Y) == 1) {
        return 2;
    }
    if (from.WalledIn() || to.WalledIn()) {
        return 0;
    }
    // For (1, 0) and (4, 0) that both reach rows 0 to 2, the detour through row 2 adds 4 to the 3
    // columns between them, so the bound is 8 cells instead of 4.
    return LineSearcher::MaxRouteLength(from, to);
}

void TrackedBoard::UpdateBounds() {
    for (Pair& pair : _pairs) {
        if (_reachChanged[static_cast<std::size_t>(pair.First)] != 0 ||
            _reachChanged[static_cast<std::size_t>(pair.Second)] != 0) {
            pair.MaxLength = MaxLength(pair.First, pair.Second);
        }
    }
    std::fill(_reachChanged.begin(), _reachChanged.end(), 0);
    _boundsChanged = false;
}

} // namespace pairpath
