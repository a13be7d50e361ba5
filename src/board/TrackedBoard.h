#pragma once
// A board grid's cells as the move searches read them, kept up to date through the grid's GridChanges
// instead of read again for every search: which cells are free, and for every live tile its straight
// reach and the live tiles in scan order with the same identifier, and the matching pairs. Refresh
// reads again just the cells written since it last ran (a match writes two), just the identifiers after
// a reshuffle, or every cell when the changes cannot say which; on a grid nobody wrote to it reads
// nothing at all. Every write to a cell bumps the grid's version, which Refresh compares first, so the
// copy answers what a fresh read of the grid would.
//
// Cells are numbered in scan order (x outer, y inner): cell (x, y) is x * height + y, as in
// BoardGrid::Cells(). Every cell of the grid must hold a socket; the grid must outlive the copy.
#include "board/BoardGrid.h"
#include "board/FreeCellMap.h"
#include "board/GridPoint.h"
#include "board/StraightReach.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace pairpath {

class BoardItem;
class BoardSocket;

class TrackedBoard {
public:
    explicit TrackedBoard(const BoardGrid& grid);

    // Brings the copy up to the grid as it is now.
    void Refresh();

    const FreeCellMap& FreeCells() const { return _freeCells; }
    BoardSocket* Socket(int cell) const { return _grid->Cells()[static_cast<std::size_t>(cell)]; }
    // How far a line runs straight from the live tile in the cell.
    const StraightReach& Reach(int cell) const { return _reaches[static_cast<std::size_t>(cell)]; }

    // Two cells holding matching live tiles, First before Second in scan order, with an upper bound on
    // the length of the line that joins them: 2 for neighbours, 0 when a tile that is walled in rules
    // out any line, LineSearcher::MaxRouteLength of their reaches otherwise.
    struct Pair {
        int First;
        int Second;
        int MaxLength;
    };
    // Every such pair, in scan order of First and then of Second. The later-first pairs are left out: a
    // line joins b to a exactly when one joins a to b, and it has the same length, so a later-first pair
    // never comes first nor is strictly longer than its earlier twin. Kept between calls and brought up
    // to date with the cells: a tile freed away from a pair's rows and columns leaves it as it was.
    const std::vector<Pair>& Pairs() const { return _pairs; }

private:
    struct Cell {
        const BoardItem* Tile = nullptr; // the live tile, none when the cell is free
        long long Key = 0;               // the live tile's identifier as a number
        int Previous = -1;               // the live cells with the same key, in scan order
        int Next = -1;
    };

    void ReadAll();
    // Reads the cell again; a cell whose free state changed is kept for UpdateReaches.
    void ReadCell(GridPoint point);
    // The cell's live tile as the grid has it now, or none.
    const BoardItem* LiveTile(int cell) const;
    // The reaches of the live tiles in the rows and columns of the cells that opened or closed.
    void UpdateReaches();
    void SetReach(int x, int y);
    // Chains every live cell to the others with its key, reading the keys from the tiles first when
    // asked to.
    void LinkAll(bool readKeys);
    void Unlink(int cell);
    // Puts a live cell into its key's chain, between its neighbours in scan order.
    void LinkIn(int cell);
    void ListPairs();
    void DropLeftPairs();
    int MaxLength(int first, int second) const;
    // The bounds of the pairs whose cells' reaches changed.
    void UpdateBounds();

    const BoardGrid* _grid;
    int _width;
    int _height;
    std::uint64_t _version = 0;
    bool _read = false;
    FreeCellMap _freeCells;
    std::vector<Cell> _cells;
    std::vector<StraightReach> _reaches; // by cell, of its live tile
    std::vector<Pair> _pairs;
    bool _pairsChanged = true;       // pairs to add: listed again
    std::vector<int> _leftChains;    // cells whose pairs are gone, since the pairs were last listed
    std::vector<char> _reachChanged; // by cell, since the bounds were last brought up to date
    bool _boundsChanged = false;
    std::vector<GridPoint> _turned;                      // scratch of Refresh: cells that opened or closed
    std::vector<int> _lastWithKey;                       // scratch of LinkAll, by key
    std::vector<std::pair<long long, int>> _sortedCells; // scratch of LinkAll, for wide keys
};

} // namespace pairpath
