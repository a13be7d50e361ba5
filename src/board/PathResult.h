#pragma once
// What the connection of two cells gives: the line's cells in order from the start (none when no line
// joins them) and Count, the points of its outline (2 straight, 3 with one turn, 4 with two turns,
// 1 when start and stop are the same cell, 0 without a line).
#include <optional>
#include <vector>

namespace pairpath {

class BoardSocket;

struct PathResult {
    std::optional<std::vector<BoardSocket*>> Path;
    int Count = 0;
};

} // namespace pairpath
