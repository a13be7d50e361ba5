/*
 * Keeps one shared State that Update advances at most once per frame and the polling calls read.
 * Update first retires last frame's one-frame facts (ended touches, movement, down and up flags),
 * then applies the events in arrival order, so held state carries over while the rest lasts a
 * single frame. Back presses are counted on the way and raised at the end.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <set>

namespace engine {
namespace {

struct State {
    std::vector<Touch> Touches;
    Vector2 Mouse;
    bool MouseHeld[3] = {false, false, false};
    bool MouseDown[3] = {false, false, false};
    bool MouseUp[3] = {false, false, false};
    std::set<int> KeysHeld, KeysDown, KeysUp;
    std::uint64_t Frame = ~0ull;
};

State& S() {
    static State state;
    return state;
}

int MouseIndex(int pointerId) {
    return -pointerId - 1;
} // -1, -2, -3 → 0, 1, 2

void ApplyTouch(State& s, const InputEvent& e) {
    // Ended touches are passed over because a finger index can be used again in the same frame:
    // the old touch stays listed as Ended while a new one with the same id moves.
    auto it = std::find_if(s.Touches.begin(), s.Touches.end(), [&](const Touch& t) {
        return t.fingerId == e.PointerId && t.phase != TouchPhase::Ended;
    });
    switch (e.Type) {
    case InputEventType::PointerDown:
        s.Touches.push_back({e.PointerId, e.Position, {}, TouchPhase::Began});
        break;
    case InputEventType::PointerMove:
        if (it == s.Touches.end()) {
            break;
        }
        // Movement adds up over the frame's events: from x = 100, moves to 104 and 110 give 4 + 6
        // = 10.
        it->deltaPosition += e.Position - it->position;
        it->position = e.Position;
        // A touch that lands and moves in one frame still reports Began, so pollers don't miss the
        // landing.
        if (it->phase != TouchPhase::Began) {
            it->phase = TouchPhase::Moved;
        }
        break;
    case InputEventType::PointerUp:
        if (it == s.Touches.end()) {
            break;
        }
        it->deltaPosition += e.Position - it->position;
        it->position = e.Position;
        it->phase = TouchPhase::Ended;
        break;
    default:
        break;
    }
}

void ApplyMouse(State& s, const InputEvent& e) {
    s.Mouse = e.Position;
    int i = MouseIndex(e.PointerId);
    if (i < 0 || i > 2) {
        return;
    }
    if (e.Type == InputEventType::PointerDown) {
        s.MouseHeld[i] = true;
        // A press and release within one frame leave Down and Up both set and Held false, so a
        // quick click is still seen.
        s.MouseDown[i] = true;
    } else if (e.Type == InputEventType::PointerUp) {
        s.MouseHeld[i] = false;
        s.MouseUp[i] = true;
    }
}

} // namespace

const std::vector<Touch>& Input::touches() {
    return S().Touches;
}

Touch Input::GetTouch(int index) {
    const auto& t = S().Touches;
    return index >= 0 && index < static_cast<int>(t.size()) ? t[static_cast<std::size_t>(index)] : Touch{};
}

bool Input::TryGetTouch(int fingerId, Touch& touch) {
    for (const auto& t : S().Touches) {
        if (t.fingerId != fingerId) {
            continue;
        }
        touch = t;
        return true;
    }
    return false;
}

Vector2 Input::mousePosition() {
    return S().Mouse;
}
bool Input::GetMouseButton(int button) {
    return button >= 0 && button < 3 && S().MouseHeld[button];
}
bool Input::GetMouseButtonDown(int button) {
    return button >= 0 && button < 3 && S().MouseDown[button];
}
bool Input::GetMouseButtonUp(int button) {
    return button >= 0 && button < 3 && S().MouseUp[button];
}
bool Input::GetKey(KeyCode key) {
    return S().KeysHeld.contains(static_cast<int>(key));
}
bool Input::GetKeyDown(KeyCode key) {
    return S().KeysDown.contains(static_cast<int>(key));
}
bool Input::GetKeyUp(KeyCode key) {
    return S().KeysUp.contains(static_cast<int>(key));
}

Event<>& Input::BackPressed() {
    static Event<> event;
    return event;
}

void Input::Update(const std::vector<InputEvent>& events, std::uint64_t frame) {
    State& s = S();
    if (s.Frame == frame) {
        return;
    }
    s.Frame = frame;
    // Must run before the phases are reset below, which would turn ended touches into Stationary
    // ones that stay in the list.
    std::erase_if(s.Touches, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    for (auto& t : s.Touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    for (int i = 0; i < 3; ++i) {
        s.MouseDown[i] = s.MouseUp[i] = false;
    }
    s.KeysDown.clear();
    s.KeysUp.clear();

    int backPresses = 0;
    for (const auto& e : events) {
        switch (e.Type) {
        case InputEventType::KeyDown:
            s.KeysHeld.insert(static_cast<int>(e.Key));
            s.KeysDown.insert(static_cast<int>(e.Key));
            if (e.Key == KeyCode::Escape) {
                ++backPresses;
            }
            break;
        case InputEventType::KeyUp:
            s.KeysHeld.erase(static_cast<int>(e.Key));
            s.KeysUp.insert(static_cast<int>(e.Key));
            break;
        case InputEventType::Scroll:
            if (!e.IsTouch) {
                s.Mouse = e.Position;
            }
            break;
        default:
            if (e.IsTouch) {
                ApplyTouch(s, e);
            } else {
                ApplyMouse(s, e);
            }
        }
    }
    // Raised only once the frame's events are all applied, so a handler that polls Input sees the
    // complete frame.
    for (int i = 0; i < backPresses; ++i) {
        BackPressed().Invoke();
    }
}

void Input::Reset() {
    // Frame returns to its starting value too, so the next Update is accepted even with the frame
    // number last seen. BackPressed's handlers live outside State and stay.
    S() = State{};
}

} // namespace engine
