#pragma once
// The writes to a board grid's cells, for readers that keep their own copy of the cells instead of
// reading every cell for every search. Every write bumps the version: a tile freed or brought back, an
// identifier dealt, a tile put into, moved out of or destroyed in a cell, a socket set in the grid. The
// record also keeps the cells of the latest writes, so a reader that copied the cells at some version
// reads again just those. A reader that fell further behind reads every cell again, or, when only
// identifiers were dealt since, every identifier; a record that cannot tell where writes land any more
// (a socket set in two places) sends every reader back to every cell.
//
// The record is shared by the grid and its sockets and tiles, which note their writes here themselves:
// no write to a cell can miss it.
#include "board/GridPoint.h"

#include <array>
#include <cstdint>

namespace pairpath {

class GridChanges {
public:
    // Cells kept: a match writes two, a shift or a reshuffle writes many more and is read in full.
    static constexpr std::uint64_t Capacity = 32;

    std::uint64_t Version() const { return _version; }
    // The cell's tile changed: put in, taken out, freed or brought back.
    void Note(GridPoint cell) {
        NoteIdentifier(cell);
        _lastTileChange = _version;
    }
    // Only the identifier of the cell's tile changed.
    void NoteIdentifier(GridPoint cell) {
        _cells[_version % Capacity] = cell;
        ++_version;
    }
    // Writes can no longer be told apart by cell: every reader reads every cell from now on.
    void LoseTrack() {
        _tracking = false;
        _lastTileChange = ++_version;
    }
    // True when every write after version `since` only changed identifiers: every cell holds the tile
    // it held then, free or not as it was (a reshuffle's case).
    bool OnlyIdentifiersSince(std::uint64_t since) const { return _tracking && _lastTileChange <= since; }
    // Calls visit(cell) for every cell written after version `since`, a cell perhaps more than once;
    // false, visiting nothing, when the record does not hold them all.
    template <class Visit> bool VisitSince(std::uint64_t since, Visit&& visit) const {
        if (!_tracking || since > _version || _version - since > Capacity) {
            return false;
        }
        for (std::uint64_t version = since; version < _version; ++version) {
            visit(_cells[version % Capacity]);
        }
        return true;
    }

private:
    std::uint64_t _version = 0;
    std::uint64_t _lastTileChange = 0;
    bool _tracking = true;
    std::array<GridPoint, Capacity> _cells{};
};

} // namespace pairpath
