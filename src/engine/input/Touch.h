#pragma once
// One finger on the screen as the current frame sees it. A touch that ended stays in the list for the
// frame it ended in, with phase Ended.
#include "engine/math/Vector2.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;      // screen pixels, origin lower-left
    Vector2 deltaPosition; // movement during this frame
    TouchPhase phase = TouchPhase::Began;
};

} // namespace engine
