#pragma once
// A cell coordinate on the board grid: X is the column, Y the row, both counted from 0 at the top-left
// corner of the margin ring. Plain value type; hashable so searches can keep sets of points.
#include <cstddef>
#include <functional>

namespace pairpath {

struct GridPoint {
    int X = 0;
    int Y = 0;

    friend bool operator==(GridPoint a, GridPoint b) = default;
};

} // namespace pairpath

template <> struct std::hash<pairpath::GridPoint> {
    std::size_t operator()(pairpath::GridPoint point) const noexcept {
        // Grids are small: packing both coordinates into one word gives distinct hashes for every cell.
        return std::hash<long long>{}((static_cast<long long>(point.X) << 32) ^
                                      static_cast<unsigned int>(point.Y));
    }
};
