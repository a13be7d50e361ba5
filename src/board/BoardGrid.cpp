/*
 * Lays the cells out column by column and ties each socket placed in them to the grid's shared
 * change record.
 */
#include "board/BoardGrid.h"

#include "board/BoardSocket.h"

#include <stdexcept>

namespace pairpath {

BoardGrid::BoardGrid(int width, int height) : _width(width), _height(height) {
    if (width <= 0) {
        throw std::invalid_argument("width");
    }
    if (height <= 0) {
        throw std::invalid_argument("height");
    }
    _cells.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), nullptr);
}

void BoardGrid::Set(int x, int y, BoardSocket* socket) {
    if (!Contains({x, y})) {
        throw std::out_of_range("x, y");
    }
    // With a height of 5, cell (2, 3) lands at index 2 * 5 + 3 = 13.
    _cells[static_cast<std::size_t>(x) * static_cast<std::size_t>(_height) + static_cast<std::size_t>(y)] =
        socket;
    // Noted ahead of the null return, so emptying a cell is recorded too.
    _changes->Note({x, y});
    if (socket == nullptr) {
        return;
    }
    // The socket notes its writes at its Point: elsewhere they would be missed.
    if (!(socket->Point == GridPoint{x, y})) {
        _changes->LoseTrack();
    }
    socket->JoinGrid(_changes);
}

} // namespace pairpath
