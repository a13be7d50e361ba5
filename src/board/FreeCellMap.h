#pragma once
// A snapshot of which grid cells a line may pass through, with, for every cell, how many free cells
// follow it in each of the four directions (the cell itself not counted; the grid's edge ends a run).
// The runs turn "is this whole straight segment free?" into one comparison, which is what makes the
// route search independent of the number of partial paths. Rebuild it whenever cell contents change.
#include "board/GridPoint.h"

#include <array>
#include <cstdint>
#include <vector>

namespace pairpath {

class FreeCellMap {
public:
    // In the neighbour order the searches use: (x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1).
    enum Direction { PlusX = 0, MinusX = 1, PlusY = 2, MinusY = 3 };

    // isFree(x, y) is asked once per cell, x outer and y inner, both from 0. The runs are only
    // recomputed when some cell changed since the last build: a reshuffle tests thousands of
    // arrangements over the same free cells.
    template <class IsFree> void Build(int width, int height, IsFree&& isFree) {
        bool changed = Resize(width, height);
        for (int x = 0; x < width; ++x) {
            for (int y = 0; y < height; ++y) {
                const unsigned char free = isFree(x, y) ? 1 : 0;
                unsigned char& cell = _free[Index(x, y)];
                changed = changed || cell != free;
                cell = free;
            }
        }
        if (changed) {
            ComputeRuns();
        }
    }

    int Width() const { return _width; }
    int Height() const { return _height; }
    bool Contains(GridPoint point) const {
        return point.X >= 0 && point.X < _width && point.Y >= 0 && point.Y < _height;
    }
    // Outside the grid nothing is free.
    bool IsFree(GridPoint point) const { return Contains(point) && _free[Index(point.X, point.Y)] != 0; }
    // Number of consecutive free cells after the point in the direction; the point must be on the grid.
    int Run(GridPoint point, Direction direction) const { return _runs[Index(point.X, point.Y)][direction]; }
    // Whether at least count free cells follow the point.
    bool Reaches(GridPoint point, Direction direction, int count) const {
        return Run(point, direction) >= count;
    }
    // True when none of the point's four neighbours is free.
    bool IsWalledIn(GridPoint point) const {
        const auto& runs = _runs[Index(point.X, point.Y)];
        return (runs[PlusX] | runs[MinusX] | runs[PlusY] | runs[MinusY]) == 0;
    }

private:
    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(x) * static_cast<std::size_t>(_height) + static_cast<std::size_t>(y);
    }
    // True when the size changed (the runs are then stale).
    bool Resize(int width, int height);
    void ComputeRuns();

    int _width = 0;
    int _height = 0;
    std::vector<unsigned char> _free;
    std::vector<std::array<std::int16_t, 4>> _runs;
};

} // namespace pairpath
