/*
 * Keeps the link between cell and tile in step on both sides: placing and swapping both end in
 * Hold, which also notes the change in the grid's record.
 */
#include "board/BoardSocket.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"

namespace pairpath {

engine::RectTransform& BoardSocket::rectTransform() {
    // The transform is the object's first component and lives as long as the cell: safe to keep.
    if (_rectTransform == nullptr) {
        _rectTransform = transform();
    }
    return *_rectTransform;
}

void BoardSocket::SetChild(BoardItem* tile) {
    if (tile != nullptr) {
        // A removed tile still names its last cell, which may hold another tile by now, so only a
        // holder that still has this tile is emptied.
        BoardSocket* holder = tile->_holder.Get();
        if (holder != nullptr && holder != this && holder->Child() == tile) {
            holder->Hold(nullptr);
        }
    }
    Hold(tile);
}

void BoardSocket::SwapChildren(BoardSocket& a, BoardSocket& b) {
    BoardItem* fromA = a.Child();
    a.Hold(b.Child());
    b.Hold(fromA);
}

void BoardSocket::Hold(BoardItem* tile) {
    _child = tile;
    if (tile != nullptr) {
        tile->_holder = this;
        tile->_changes = _changes;
        tile->_cell = Point;
    }
    NoteChange();
}

void BoardSocket::NoteChange() const {
    if (_changes) {
        _changes->Note(Point);
    }
}

void BoardSocket::JoinGrid(const std::shared_ptr<GridChanges>& changes) {
    // Later writes go to the new record, so readers of the old one would miss them.
    if (_changes && _changes != changes) {
        _changes->LoseTrack();
    }
    _changes = changes;
    if (BoardItem* tile = Child()) {
        tile->_changes = changes;
    }
}

} // namespace pairpath
