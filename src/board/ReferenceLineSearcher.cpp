/*
 * Recursion explores the grid from the start cell, and each call puts its cell on a shared path,
 * compares the path with the best so far if it has reached the stop, and takes the cell off again
 * before returning. FindPath has to reset that shared path and its set of visited cells before it
 * starts the recursion.
 */
#include "board/ReferenceLineSearcher.h"

#include "board/BoardLogic.h"
#include "board/LineSearcher.h"

#include <stdexcept>

namespace pairpath {

ReferenceLineSearcher::ReferenceLineSearcher(int width, int height) : _width(width), _height(height) {
    if (width <= 0) {
        throw std::invalid_argument("width");
    }
    if (height <= 0) {
        throw std::invalid_argument("height");
    }
}

std::optional<std::vector<GridPoint>>
ReferenceLineSearcher::FindPath(GridPoint start, GridPoint stop,
                                const std::function<bool(GridPoint)>& isValid) {
    if (!IsValidPoint(start)) {
        throw std::invalid_argument("start");
    }
    if (!IsValidPoint(stop)) {
        throw std::invalid_argument("stop");
    }
    // Clearing here, and not only while unwinding, also drops cells left behind if isValid threw
    // during an earlier search.
    _tested.assign(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height), false);
    _path.clear();
    std::vector<GridPoint> best;
    TestInternal(start, stop, isValid, best);
    if (best.empty()) {
        return std::nullopt;
    }
    return best;
}

void ReferenceLineSearcher::TestInternal(GridPoint point, GridPoint stop,
                                         const std::function<bool(GridPoint)>& isValid,
                                         std::vector<GridPoint>& best) {
    // Column by column: with height 5, cell (2, 3) has index 2 * 5 + 3 = 13.
    const auto index = static_cast<std::size_t>(point.X) * static_cast<std::size_t>(_height) +
                       static_cast<std::size_t>(point.Y);
    if (_tested[index]) {
        return;
    }
    _tested[index] = true;
    _path.push_back(point);
    const int corners = LineSearcher::CountCorners(_path);
    // Five outline points mean a third turn: nothing that extends this path can be used.
    if (corners < 5) {
        if (point == stop) {
            const int bestCorners = LineSearcher::CountCorners(best);
            // The empty check is needed because an empty best has 0 corners, which no path can
            // beat. Both comparisons are strict, so a later equal path never replaces the first.
            if (best.empty() || corners < bestCorners ||
                (corners == bestCorners && _path.size() < best.size())) {
                best = _path;
            }
        } else {
            for (const GridPoint neighbor : BoardLogic::GetNeighbors(point)) {
                // The bounds test comes first, so isValid never sees a cell off the grid. The stop
                // must pass isValid too, unless it is the start.
                if (IsValidPoint(neighbor) && isValid(neighbor)) {
                    TestInternal(neighbor, stop, isValid, best);
                }
            }
        }
    }
    // Unmarking on the way out, also after a pruned path, lets other paths cross this cell.
    _tested[index] = false;
    _path.pop_back();
}

} // namespace pairpath
