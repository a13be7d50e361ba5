/*
 * Sizes the two bit tables and counts runs in lines longer than one word, going on to the next
 * word only when the run fills the current one to its edge.
 */
#include "board/FreeCellMap.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

namespace pairpath {

void FreeCellMap::Reset(int width, int height) {
    if (width <= 0) {
        throw std::invalid_argument("width");
    }
    if (height <= 0) {
        throw std::invalid_argument("height");
    }
    // Word offsets are kept in int, which no board comes near.
    if (width > 30000 || height > 30000) {
        throw std::invalid_argument("width, height");
    }
    _width = width;
    _height = height;
    // Rounds up: 64 columns take one word, 65 take two.
    _rowWords = (width + 63) / 64;
    _columnWords = (height + 63) / 64;
    _rows.assign(static_cast<std::size_t>(_rowWords) * static_cast<std::size_t>(height), 0);
    _columns.assign(static_cast<std::size_t>(_columnWords) * static_cast<std::size_t>(width), 0);
}

// Bits past the line's end are never set, so a run stops there by itself.
int FreeCellMap::CountUpWords(const Word* line, int from, int length) {
    int count = 0;
    while (from < length) {
        const int offset = from & 63;
        const int ones = std::countr_one(line[from >> 6] >> offset);
        const int left = 64 - offset;
        // Zeros shifted in keep ones at most left; equality means the run may go on in the next
        // word. With only bits 60 to 69 set, from 60 counts 4, then 6.
        if (ones < left) {
            return count + ones;
        }
        count += left;
        from += left;
    }
    return count;
}

int FreeCellMap::CountDownWords(const Word* line, int from) {
    int count = 0;
    while (from >= 0) {
        const int offset = from & 63;
        // Brings the starting bit to the top: 66 shifts by 61, so bits 2 to 0 are counted before
        // going on at 63.
        const int ones = std::countl_one(line[from >> 6] << (63 - offset));
        const int left = offset + 1;
        if (ones < left) {
            return count + ones;
        }
        count += left;
        from -= left;
    }
    return count;
}

} // namespace pairpath
