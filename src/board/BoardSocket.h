#pragma once
// One cell of the board grid. Cells of the outer ring (IsMargin) never hold a tile and are always free,
// so lines can run around the tiles. Point always equals the cell's index in the grid.
#include "board/GridPoint.h"

namespace pairpath {

class BoardItem;

class BoardSocket {
public:
    GridPoint Point;
    bool IsMargin = false;
    // The tile in the cell, not owned; none for margin cells.
    BoardItem* Child = nullptr;
};

} // namespace pairpath
