#pragma once
// One cell of the board grid, a scene component on the cell's object. Cells of the outer ring (IsMargin)
// never hold a tile and are always free, so lines can run around the tiles. Point always equals the
// cell's index in the grid. The cell's tile is a child object of the cell's rectangle (Child); it changes
// cells only through the board controller's shifting, which moves the object along with the reference.
#include "board/GridPoint.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
}

namespace pairpath {

class BoardItem;

class BoardSocket : public engine::Component {
public:
    GridPoint Point;
    bool IsMargin = false;
    // The tile in the cell; none for margin cells.
    engine::Ref<BoardItem> Child;

    // The cell's own UI rectangle, looked up on first use.
    engine::RectTransform& rectTransform();

private:
    engine::RectTransform* _rectTransform = nullptr;
};

} // namespace pairpath
