#include "board/FreeCellMap.h"

#include <stdexcept>

namespace pairpath {

bool FreeCellMap::Resize(int width, int height) {
    if (width <= 0) {
        throw std::invalid_argument("width");
    }
    if (height <= 0) {
        throw std::invalid_argument("height");
    }
    // Runs are kept in 16 bits, which no board comes near.
    if (width > 30000 || height > 30000) {
        throw std::invalid_argument("width, height");
    }
    if (width == _width && height == _height) {
        return false;
    }
    _width = width;
    _height = height;
    const auto cells = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    _free.assign(cells, 0);
    _runs.assign(cells, {});
    return true;
}

void FreeCellMap::ComputeRuns() {
    // A run extends the neighbour's run when the neighbour is free: one sweep from the top-left corner
    // gives the runs towards -x and -y, one from the bottom-right corner those towards +x and +y.
    const auto height = static_cast<std::size_t>(_height);
    auto extend = [&](std::size_t neighbor, Direction direction) -> std::int16_t {
        return _free[neighbor] ? static_cast<std::int16_t>(_runs[neighbor][direction] + 1) : std::int16_t{0};
    };
    std::size_t i = 0;
    for (int x = 0; x < _width; ++x) {
        for (int y = 0; y < _height; ++y, ++i) {
            _runs[i][MinusX] = x > 0 ? extend(i - height, MinusX) : std::int16_t{0};
            _runs[i][MinusY] = y > 0 ? extend(i - 1, MinusY) : std::int16_t{0};
        }
    }
    for (int x = _width - 1; x >= 0; --x) {
        for (int y = _height - 1; y >= 0; --y) {
            --i;
            _runs[i][PlusX] = x < _width - 1 ? extend(i + height, PlusX) : std::int16_t{0};
            _runs[i][PlusY] = y < _height - 1 ? extend(i + 1, PlusY) : std::int16_t{0};
        }
    }
}

} // namespace pairpath
