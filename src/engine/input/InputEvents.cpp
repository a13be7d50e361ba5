/*
 * Collects events in a pending list while the frame's own list stays readable, and swaps the two
 * at BeginFrame.
 */
#include "engine/input/InputEvents.h"

namespace engine {

namespace {
struct State {
    std::vector<InputEvent> Pending;
    std::vector<InputEvent> Current;
    Vector2 Pointer;
};
State& S() {
    static State state;
    return state;
}
} // namespace

void InputEvents::Push(const InputEvent& event) {
    S().Pending.push_back(event);
    if (event.Type != InputEventType::KeyDown && event.Type != InputEventType::KeyUp) {
        S().Pointer = event.Position;
    }
}

void InputEvents::BeginFrame() {
    S().Current.swap(S().Pending);
    // After the swap Pending holds the previous frame's events; left in, they would be delivered
    // again.
    S().Pending.clear();
}

const std::vector<InputEvent>& InputEvents::Frame() {
    return S().Current;
}

Vector2 InputEvents::pointerPosition() {
    return S().Pointer;
}

void InputEvents::Clear() {
    S().Pending.clear();
    S().Current.clear();
    S().Pointer = {};
}

} // namespace engine
