/*
 * Each rule becomes a callable that yields an optional direction. The fixed rules copy function
 * objects held in function-local statics, while the cycling rule builds a new closure with its own
 * counter on every request. A value that matches no case falls out of its switch and throws.
 */
#include "board/BoardRotateLogic.h"

#include "board/NotImplementedException.h"

#include <memory>

namespace pairpath {

namespace {

// The returned reference stays valid because the statics live until the program ends. The empty
// case is settled before the switch, since dereferencing an empty optional is undefined.
const BoardRotateLogic::DirectionSource& Constant(std::optional<BoardDirection> direction) {
    static const BoardRotateLogic::DirectionSource none = [] { return std::optional<BoardDirection>{}; };
    static const BoardRotateLogic::DirectionSource left = [] { return std::optional{BoardDirection::Left}; };
    static const BoardRotateLogic::DirectionSource up = [] { return std::optional{BoardDirection::Up}; };
    static const BoardRotateLogic::DirectionSource right = [] {
        return std::optional{BoardDirection::Right};
    };
    static const BoardRotateLogic::DirectionSource down = [] { return std::optional{BoardDirection::Down}; };
    if (!direction) {
        return none;
    }
    switch (*direction) {
    case BoardDirection::Left:
        return left;
    case BoardDirection::Up:
        return up;
    case BoardDirection::Right:
        return right;
    case BoardDirection::Down:
        return down;
    }
    throw NotImplementedException();
}

BoardRotateLogic::DirectionSource Around() {
    // Every direction in numeric order, starting with Right.
    auto next = std::make_shared<int>(static_cast<int>(BoardDirection::Right));
    // Copies of a std::function copy the pointer, not the counter, so all copies of one source
    // advance together.
    return [next] {
        // The modulo takes 3 back to 0, so the cast relies on four directions numbered 0 to 3.
        const auto direction = static_cast<BoardDirection>(*next);
        *next = (*next + 1) % 4;
        return std::optional{direction};
    };
}

} // namespace

BoardRotateLogic::DirectionSource BoardRotateLogic::GetRotateLogic(RotateLogic logic) {
    switch (logic) {
    case RotateLogic::None:
        return Constant(std::nullopt);
    case RotateLogic::Left:
        return Constant(BoardDirection::Left);
    case RotateLogic::Up:
        return Constant(BoardDirection::Up);
    case RotateLogic::Right:
        return Constant(BoardDirection::Right);
    case RotateLogic::Down:
        return Constant(BoardDirection::Down);
    case RotateLogic::Around:
        return Around();
    }
    throw NotImplementedException();
}

} // namespace pairpath
