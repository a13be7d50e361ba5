#pragma once
// The state of one pointer (a mouse button or a finger) as the event system tracks it between its down
// and up, handed to every pointer handler. Positions are screen pixels (origin lower-left, y up); delta is
// the movement since the pointer's previous event. The objects are handles: a pressed object destroyed
// mid-press reads as null.
#include "engine/math/Vector2.h"
#include "engine/ui/BaseEventData.h"
#include "engine/ui/RaycastResult.h"

#include <vector>

namespace engine {

class PointerEventData : public BaseEventData {
public:
    enum class InputButton { Left = 0, Right = 1, Middle = 2 };

    int pointerId = -1; // -1, -2, -3 for the mouse buttons, the finger index from 0 for touches
    bool isTouch = false;
    InputButton button = InputButton::Left;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    Vector2 scrollDelta;  // wheel steps; y > 0 scrolls up
    double clickTime = 0; // unscaled time of the last press
    int clickCount = 0;   // presses on the same object in quick succession
    bool eligibleForClick = false;
    bool useDragThreshold = true;
    bool dragging = false;

    Ref<GameObject> pointerEnter;    // the object the pointer is over (the raycast hit)
    Ref<GameObject> pointerPress;    // the object that took the press (a down or click handler)
    Ref<GameObject> rawPointerPress; // the object hit at the press, handler or not
    Ref<GameObject> lastPress;
    Ref<GameObject> pointerDrag; // the object that takes the drag
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    std::vector<Ref<GameObject>> hovered; // objects under the pointer that received an enter

    bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }
    bool IsScrolling() const { return scrollDelta.x != 0 || scrollDelta.y != 0; }
};

} // namespace engine
