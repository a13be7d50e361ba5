#pragma once
// One cell of the board grid, a scene component on the cell's object. Cells of the outer ring (IsMargin)
// never hold a tile and are always free, so lines can run around the tiles. Point always equals the
// cell's index in the grid. The cell's tile is a child object of the cell's rectangle (Child); it changes
// cells only through the board controller's shifting, which moves the object along with the reference.
//
// A tile sits in one cell at a time. Every change of the cell's tile, and every change the tile makes to
// itself, is noted in the changes of the grid the cell was set in, so the grid's readers can follow.
#include "board/BoardItem.h"
#include "board/GridChanges.h"
#include "board/GridPoint.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <memory>

namespace engine {
class RectTransform;
}

namespace pairpath {

class BoardSocket : public engine::Component {
public:
    GridPoint Point;
    bool IsMargin = false;

    // The tile in the cell; none for margin cells.
    BoardItem* Child() const { return _child.Get(); }
    // Puts a tile (or none) into the cell; a tile another cell holds leaves that cell empty.
    void SetChild(BoardItem* tile);
    // Exchanges the two cells' tiles, as a shift moves them.
    static void SwapChildren(BoardSocket& a, BoardSocket& b);
    // Tells the grid that the cell's contents changed.
    void NoteChange() const;

    // The cell's own UI rectangle, looked up on first use.
    engine::RectTransform& rectTransform();

private:
    friend class BoardGrid;
    // Where the cell's writes are noted from now on; a grid that held the cell before loses track.
    void JoinGrid(const std::shared_ptr<GridChanges>& changes);
    void Hold(BoardItem* tile);

    engine::RectTransform* _rectTransform = nullptr;
    engine::Ref<BoardItem> _child;
    std::shared_ptr<GridChanges> _changes;
};

} // namespace pairpath
