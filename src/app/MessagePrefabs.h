#pragma once
// The in-game messages as the editor would author them: a rounded dark card with a light label that grows
// with its text, and the layer that shows them (a stack below the top bar, the newest at the bottom, over
// everything else and never in the way of a tap), carrying the notifications service.
#include "engine/core/Prefab.h"

namespace pairpath {

struct MessagePrefabs {
    static engine::Prefab Message();
    static engine::Prefab MessageLayer();
};

} // namespace pairpath
