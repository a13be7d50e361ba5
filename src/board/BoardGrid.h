#pragma once
// The board's cells as a [x, y] array of socket pointers, margin ring included: Width() x Height() cells
// for a board of (Width() - 2) x (Height() - 2) tiles. The grid does not own its sockets; the board
// controller creates and destroys them and changes their contents between searches.
#include "board/GridPoint.h"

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
    void Set(int x, int y, BoardSocket* socket);

private:
    int _width;
    int _height;
    std::vector<BoardSocket*> _cells; // column by column: index x * _height + y
};

} // namespace pairpath
