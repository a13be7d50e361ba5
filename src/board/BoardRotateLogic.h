#pragma once
// Turns a level's shifting rule into a source of directions: the game player asks the source once after
// every accepted match and shifts the board when a direction comes back. The constant rules share one
// stateless source each; every Around source keeps its own place in the cycle Right, Down, Left, Up, so a
// level started again begins with Right.
#include "board/BoardDirection.h"
#include "board/RotateLogic.h"

#include <functional>
#include <optional>

namespace pairpath {

class BoardRotateLogic {
public:
    using RotateLogic = pairpath::RotateLogic;

    using DirectionSource = std::function<std::optional<BoardDirection>()>;

    // Throws NotImplementedException for a value outside the six rules.
    static DirectionSource GetRotateLogic(RotateLogic logic);
};

} // namespace pairpath
