#include "framework/ObjectListPool.h"

namespace Framework::Utility {

// Moves the held lists into an array twice as long; the lists themselves (and their storage) stay.
void ObjectListPool::Grow() {
    _capacity *= 2;
    std::vector<List> grown(static_cast<std::size_t>(_capacity));
    for (int i = 0; i < _count; ++i) {
        grown[static_cast<std::size_t>(i)] = std::move(_buffer[static_cast<std::size_t>(i)]);
    }
    _buffer = std::move(grown);
}

void ObjectListPool::Clear() {
    for (int i = 0; i < _count; ++i) {
        _buffer[static_cast<std::size_t>(i)] = List{};
    }
    _count = 0;
}

} // namespace Framework::Utility
