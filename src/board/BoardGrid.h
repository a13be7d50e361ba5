#pragma once
// The board's cells as a [x, y] array of socket pointers, margin ring included: Width() x Height() cells
// for a board of (Width() - 2) x (Height() - 2) tiles. The grid does not own its sockets; the board
// controller creates and destroys them and changes their contents between searches. The grid's
// GridChanges record every write to a cell, Set's own and those of the sockets and tiles set in it.
#include "board/GridChanges.h"
#include "board/GridPoint.h"

#include <memory>
#include <vector>

namespace pairpath {

class BoardSocket;

class BoardGrid {
public:
    // Every cell starts without a socket; throws std::invalid_argument unless both sizes are positive.
    BoardGrid(int width, int height);

    int Width() const { return _width; }
    int Height() const { return _height; }
    bool Contains(GridPoint point) const {
        return point.X >= 0 && point.X < _width && point.Y >= 0 && point.Y < _height;
    }

    // The socket at a cell, or none outside the grid.
    BoardSocket* At(int x, int y) const {
        if (!Contains({x, y})) {
            return nullptr;
        }
        return _cells[static_cast<std::size_t>(x) * static_cast<std::size_t>(_height) +
                      static_cast<std::size_t>(y)];
    }
    BoardSocket* At(GridPoint point) const { return At(point.X, point.Y); }
    // Every cell in scan order (x outer, y inner): cell (x, y) at x * Height() + y.
    const std::vector<BoardSocket*>& Cells() const { return _cells; }
    // Puts the socket (or none) into the cell; from then on the socket and its tiles note their writes
    // in this grid's Changes(). A socket whose Point is not the cell, or that another grid holds, leaves
    // the changes untracked by cell (see GridChanges).
    void Set(int x, int y, BoardSocket* socket);
    const GridChanges& Changes() const { return *_changes; }

private:
    int _width;
    int _height;
    std::vector<BoardSocket*> _cells; // column by column: index x * _height + y
    std::shared_ptr<GridChanges> _changes = std::make_shared<GridChanges>();
};

} // namespace pairpath
