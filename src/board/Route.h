#pragma once
// A line with at most two turns, kept as its outline: the start, every turning point and the stop
// (1 to 4 points, consecutive ones sharing a row or a column). Length is the number of cells the line
// covers, both ends included.
#include "board/GridPoint.h"

#include <array>
#include <initializer_list>
#include <vector>

namespace pairpath {

class Route {
public:
    // The outline must hold 1 to 4 points, each pair of neighbours in one row or one column.
    static Route Through(std::initializer_list<GridPoint> outline);

    int CornerCount() const { return _cornerCount; }
    int Length() const { return _length; }
    GridPoint Corner(int index) const { return _corners[static_cast<std::size_t>(index)]; }
    // Every cell of the line, from the start to the stop.
    std::vector<GridPoint> Points() const;

private:
    std::array<GridPoint, 4> _corners{};
    int _cornerCount = 0;
    int _length = 0;
};

} // namespace pairpath
