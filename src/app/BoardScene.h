#pragma once
// The "board" scene: the board sandbox on the 1080 x 1920 canvas, the board in the fixed board area,
// the star counter above it and the keys below.
#include "app/BoardSandbox.h"

namespace engine {
class Engine;
}

namespace pairpath {

void RegisterBoardScene(engine::Engine& engine, const BoardSandbox::Options& options);

} // namespace pairpath
