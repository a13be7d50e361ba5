#pragma once
// The raw pointer and keyboard events of a frame, in arrival order, for the event system to dispatch.
// The window code (or a test) pushes events as they come; at the start of each frame's input phase
// BeginFrame makes everything pushed since the last frame the frame's events, readable until the next
// frame begins. Positions are screen pixels of the drawable area, origin lower-left, y up, as the UI's
// world space is. Main thread only.
#include "engine/math/Vector2.h"

#include <vector>

namespace engine {

enum class InputEventType { PointerDown, PointerUp, PointerMove, Scroll, KeyDown, KeyUp };

// Keys by the codes the game knows; letters and digits are their lower-case ASCII codes.
enum class KeyCode : int {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27, // also the device's back button
    Space = 32,
    Delete = 127,
    UpArrow = 273,
    DownArrow = 274,
    RightArrow = 275,
    LeftArrow = 276,
    F1 = 282,
    RightShift = 303,
    LeftShift = 304,
    Other = 1000,
};

struct InputEvent {
    // Mouse buttons as pointer ids.
    static constexpr int kMouseLeft = -1;
    static constexpr int kMouseRight = -2;
    static constexpr int kMouseMiddle = -3;

    InputEventType Type = InputEventType::PointerMove;
    int PointerId = kMouseLeft; // mouse button (negative) or finger index from 0
    bool IsTouch = false;
    Vector2 Position;    // screen pixels, origin lower-left
    Vector2 ScrollDelta; // wheel steps; y > 0 scrolls up/away from the user
    KeyCode Key = KeyCode::None;
    int RawKey = 0;  // the platform's key code, for keys outside KeyCode
    double Time = 0; // unscaled seconds since start when it arrived
};

class InputEvents {
public:
    static void Push(const InputEvent& event);
    // Makes the events pushed since the last call the current frame's events.
    static void BeginFrame();
    static const std::vector<InputEvent>& Frame();
    // The last position a mouse or finger was seen at.
    static Vector2 pointerPosition();
    static void Clear();
};

} // namespace engine
