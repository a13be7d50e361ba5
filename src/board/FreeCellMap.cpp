#include "board/FreeCellMap.h"

#include <stdexcept>

namespace pairpath {

void FreeCellMap::Resize(int width, int height) {
    if (width <= 0) throw std::invalid_argument("width");
    if (height <= 0) throw std::invalid_argument("height");
    _width = width;
    _height = height;
    const auto cells = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    _free.resize(cells);
    _runs.resize(cells);
}

void FreeCellMap::ComputeRuns() {
    // Each run extends the neighbour's run when the neighbour is free, so one sweep per direction suffices.
    for (int y = 0; y < _height; ++y) {
        _runs[Index(0, y)][MinusX] = 0;
        for (int x = 1; x < _width; ++x)
            _runs[Index(x, y)][MinusX] = _free[Index(x - 1, y)] ? _runs[Index(x - 1, y)][MinusX] + 1 : 0;
        _runs[Index(_width - 1, y)][PlusX] = 0;
        for (int x = _width - 2; x >= 0; --x)
            _runs[Index(x, y)][PlusX] = _free[Index(x + 1, y)] ? _runs[Index(x + 1, y)][PlusX] + 1 : 0;
    }
    for (int x = 0; x < _width; ++x) {
        _runs[Index(x, 0)][MinusY] = 0;
        for (int y = 1; y < _height; ++y)
            _runs[Index(x, y)][MinusY] = _free[Index(x, y - 1)] ? _runs[Index(x, y - 1)][MinusY] + 1 : 0;
        _runs[Index(x, _height - 1)][PlusY] = 0;
        for (int y = _height - 2; y >= 0; --y)
            _runs[Index(x, y)][PlusY] = _free[Index(x, y + 1)] ? _runs[Index(x, y + 1)][PlusY] + 1 : 0;
    }
}

} // namespace pairpath
