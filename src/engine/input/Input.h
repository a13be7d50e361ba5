#pragma once
// The pointer and keyboard state of the current frame, for code that polls instead of handling events:
// the fingers on the screen, the mouse, keys held and pressed this frame, and the back button. The event
// system brings it up to date from the frame's input events at the start of each frame, before it
// dispatches them, so handlers and Update see the same frame. Escape is the device's back button:
// pressing it raises BackPressed once per press.
#include "engine/core/Event.h"
#include "engine/input/InputEvents.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"

#include <cstdint>
#include <vector>

namespace engine {

class Input {
public:
    static const std::vector<Touch>& touches();
    static int touchCount() { return static_cast<int>(touches().size()); }
    static Touch GetTouch(int index);
    // The touch of a finger id, searching the current touches in order; false when none has that id.
    static bool TryGetTouch(int fingerId, Touch& touch);

    static Vector2 mousePosition();
    // Mouse buttons 0 (left), 1 (right), 2 (middle).
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    // The back button (Escape) went down.
    static Event<>& BackPressed();

    // Takes in the frame's events; a second call in the same frame does nothing.
    static void Update(const std::vector<InputEvent>& events, std::uint64_t frame);
    static void Reset();
};

} // namespace engine
