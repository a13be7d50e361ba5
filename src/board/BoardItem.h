#pragma once
// The part of a tile the board model reads: which picture it shows and whether it has been matched.
// A matched tile stays in its cell with IsFree set; lines may then run through that cell.
#include <optional>

namespace pairpath {

class BoardItem {
public:
    // Tiles match when their identifiers are equal; two absent identifiers count as equal.
    std::optional<int> Identifier;
    bool IsFree = false;
};

} // namespace pairpath
