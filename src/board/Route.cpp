/*
 * Through builds a line from its outline and adds up its length on the way, and Points later
 * expands the same outline into single cells, using that length to reserve space.
 */
#include "board/Route.h"

#include <cstdlib>
#include <stdexcept>

namespace pairpath {

Route Route::Through(std::initializer_list<GridPoint> outline) {
    if (outline.size() == 0 || outline.size() > 4) {
        throw std::invalid_argument("outline");
    }
    Route route;
    // Starts at 1 for the first cell; each segment then adds only its steps. (0,0), (3,0), (3,2)
    // gives 1 + 3 + 2 = 6.
    route._length = 1;
    for (const GridPoint point : outline) {
        if (route._cornerCount > 0) {
            const GridPoint last = route._corners[static_cast<std::size_t>(route._cornerCount - 1)];
            route._length += std::abs(point.X - last.X) + std::abs(point.Y - last.Y);
        }
        route._corners[static_cast<std::size_t>(route._cornerCount++)] = point;
    }
    return route;
}

std::vector<GridPoint> Route::Points() const {
    std::vector<GridPoint> points;
    points.reserve(static_cast<std::size_t>(_length));
    points.push_back(_corners[0]);
    for (int i = 1; i < _cornerCount; ++i) {
        const GridPoint to = _corners[static_cast<std::size_t>(i)];
        GridPoint at = points.back();
        // Each step is -1, 0 or 1 and stays fixed for the segment, so the loop reaches the corner
        // only if both ends share a row or column. A repeated corner adds no cell.
        const int stepX = (to.X > at.X) - (to.X < at.X);
        const int stepY = (to.Y > at.Y) - (to.Y < at.Y);
        while (!(at == to)) {
            at = {at.X + stepX, at.Y + stepY};
            points.push_back(at);
        }
    }
    return points;
}

} // namespace pairpath
