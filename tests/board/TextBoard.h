#pragma once
// A board for tests that owns its cells and tiles, drawn as rows of tile cells; the margin ring is
// added around them, so the tile drawn at row r, column c sits in grid cell (c + 1, r + 1).
//   'a'..'z'  a live tile with identifier 0..25      '?'  a live tile without identifier
//   '.'       a matched (free) tile                   ' '  a cell without a tile
#include "board/BoardGrid.h"
#include "board/BoardItem.h"
#include "board/BoardSocket.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pairpath::testing {

class TextBoard {
public:
    explicit TextBoard(const std::vector<std::string>& rows);
    // A board of the given tile size with no tiles.
    TextBoard(int tileColumns, int tileRows);

    BoardGrid& Grid() { return _grid; }
    BoardSocket& Socket(int x, int y) { return *_grid.At(x, y); }
    BoardSocket& Socket(GridPoint point) { return *_grid.At(point); }
    // Puts a new tile into a cell (replacing what was there).
    BoardItem& PlaceTile(int x, int y, std::optional<int> identifier, bool isFree = false);
    void RemoveTile(int x, int y) { Socket(x, y).SetChild(nullptr); }
    // Destroys the cell's tile while the cell still refers to it: the cell turns empty.
    void DestroyTile(int x, int y);
    // The tiles drawn as above, margin included, for failure messages.
    std::string Draw();

private:
    std::vector<std::unique_ptr<BoardSocket>> _sockets;
    std::vector<std::unique_ptr<BoardItem>> _items;
    BoardGrid _grid;
};

} // namespace pairpath::testing
