#pragma once
// A move found on the board: two matching live tiles' cells and the line that joins them, as the cells
// it passes from Start to Stop, both included.
#include <vector>

namespace pairpath {

class BoardSocket;

struct Move {
    BoardSocket* Start = nullptr;
    BoardSocket* Stop = nullptr;
    std::vector<BoardSocket*> Path;
};

} // namespace pairpath
