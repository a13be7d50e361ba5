#pragma once
// A keyboard navigation step (an arrow key) for the focused control.
#include "engine/math/Vector2.h"
#include "engine/ui/BaseEventData.h"

namespace engine {

enum class MoveDirection { Left, Up, Right, Down, None };

class AxisEventData : public BaseEventData {
public:
    MoveDirection moveDir = MoveDirection::None;
    Vector2 moveVector;
};

} // namespace engine
