/*
 * Builds a board for tests out of text rows or a bare size, and draws it back as text. The board
 * owns each cell and tile it makes, while the grid and the cells are given raw pointers to them.
 * Both ways of construction go through the sized constructor, so the grid is full of cells before
 * a tile is placed.
 */
#include "board/TextBoard.h"

#include <algorithm>
#include <stdexcept>

namespace pairpath::testing {

namespace {

int WidestRow(const std::vector<std::string>& rows) {
    std::size_t width = 0;
    for (const auto& row : rows) {
        width = std::max(width, row.size());
    }
    return static_cast<int>(width);
}

} // namespace

// The two extra columns and rows are the margin: 3 by 2 tiles give a 5 by 4 grid with tile cells
// at x 1..3 and y 1..2.
TextBoard::TextBoard(int tileColumns, int tileRows) : _grid(tileColumns + 2, tileRows + 2) {
    for (int x = 0; x < _grid.Width(); ++x) {
        for (int y = 0; y < _grid.Height(); ++y) {
            auto socket = std::make_unique<BoardSocket>();
            socket->Point = {x, y};
            socket->IsMargin = x == 0 || y == 0 || x == _grid.Width() - 1 || y == _grid.Height() - 1;
            _grid.Set(x, y, socket.get());
            _sockets.push_back(std::move(socket));
        }
    }
}

// Rows may differ in length: the widest sets the board's width and shorter ones leave their last
// cells without a tile. A 'c' at row 0, column 2 becomes identifier 2 in cell (3, 1).
TextBoard::TextBoard(const std::vector<std::string>& rows)
    : TextBoard(WidestRow(rows), static_cast<int>(rows.size())) {
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            const char mark = rows[r][c];
            const int x = static_cast<int>(c) + 1;
            const int y = static_cast<int>(r) + 1;
            if (mark >= 'a' && mark <= 'z') {
                PlaceTile(x, y, mark - 'a');
            } else if (mark == '?') {
                PlaceTile(x, y, std::nullopt);
            } else if (mark == '.') {
                PlaceTile(x, y, 0, true);
            } else if (mark != ' ') {
                throw std::invalid_argument(std::string("unknown board mark ") + mark);
            }
        }
    }
}

BoardItem& TextBoard::PlaceTile(int x, int y, std::optional<int> identifier, bool isFree) {
    auto item = std::make_unique<BoardItem>();
    item->SetIdentifier(identifier);
    item->SetIsFree(isFree);
    Socket(x, y).SetChild(item.get());
    // A tile replaced here stays in the list, so pointers to it remain valid.
    _items.push_back(std::move(item));
    return *_items.back();
}

void TextBoard::DestroyTile(int x, int y) {
    const BoardItem* tile = Socket(x, y).Child();
    // An empty cell gives a null tile, which matches no entry, so nothing is erased.
    std::erase_if(_items, [tile](const std::unique_ptr<BoardItem>& item) { return item.get() == tile; });
}

std::string TextBoard::Draw() {
    std::string text;
    for (int y = 0; y < _grid.Height(); ++y) {
        for (int x = 0; x < _grid.Width(); ++x) {
            const BoardItem* item = Socket(x, y).Child();
            if (item == nullptr) {
                // Tested before the identifier, so a matched tile draws as '.' whatever its
                // identifier.
                text += ' ';
            } else if (item->IsFree()) {
                text += '.';
            } else if (!item->Identifier()) {
                text += '?';
            } else if (*item->Identifier() >= 0 && *item->Identifier() < 26) {
                text += static_cast<char>('a' + *item->Identifier());
            } else {
                text += '#'; // an identifier beyond the alphabet
            }
        }
        // The bar makes trailing blank cells visible: a row "ab" is drawn as " ab |".
        text += "|\n";
    }
    return text;
}

} // namespace pairpath::testing
