#pragma once
// Tells, for many arrangements of identifiers over the same live tiles, whether one of them has a move:
// what a reshuffle asks up to 10 000 times in one frame. A reshuffle only hands identifiers around among
// the live tiles, so the free cells, the walled-in tiles and whether a line joins two given tiles stay as
// they were when the tester was made. An arrangement is given as plain numbers, one per live tile, and
// whether a pair of tiles connects is searched for once, when a try first asks about that pair.
//
// Answers what BoardLogic::TryToGetMove would answer over the grid with those identifiers dealt. The
// grid's free cells must not change while the tester is in use.
#include "board/BoardGrid.h"
#include "board/FreeCellMap.h"
#include "board/GridPoint.h"
#include "board/LineSearcher.h"

#include <cstdint>
#include <span>
#include <vector>

namespace pairpath {

class BoardItem;

class ArrangementTester {
public:
    // Every cell of the grid must hold a socket.
    explicit ArrangementTester(const BoardGrid& grid);

    // The live tiles in scan order (x outer, y inner): the order of the numbers HasMove takes.
    const std::vector<BoardItem*>& Tiles() const { return _tiles; }

    // identifiers[i] is the identifier of Tiles()[i] as a number in [0, Tiles().size()); equal numbers
    // match. True when a line joins two matching tiles.
    bool HasMove(std::span<const int> identifiers);

private:
    enum class Connection : std::uint8_t { Unknown, Joined, Apart };

    // Whether a line joins live tiles a and b, a < b.
    bool Connects(int a, int b);
    bool SearchConnection(int a, int b) const;

    int _count = 0;
    std::vector<BoardItem*> _tiles;
    std::vector<GridPoint> _points;
    std::vector<char> _walledIn;
    FreeCellMap _freeCells;
    LineSearcher _searcher;
    std::vector<Connection> _connections; // a * _count + b for a < b
    std::vector<int> _lastWithIdentifier; // scratch of HasMove, by identifier
    std::vector<int> _previousMatch;      // scratch of HasMove, by tile
};

} // namespace pairpath
