#pragma once
// Clips everything below its object to its rectangle (the screen-aligned bounds of the rectangle as
// drawn; turned masks clip to their bounding box). Nested masks clip to their intersection. Scroll views
// use it to hide content outside the viewport.
#include "engine/core/Component.h"

namespace engine {

class RectMask2D : public Component {};

} // namespace engine
