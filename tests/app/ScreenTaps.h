#pragma once
// The app tests' headless screen: the software renderer on the dummy video driver with fresh input,
// and a tap at a pixel of the 540 x 960 frame (x from the left, y from the top), pressed and released,
// followed by the two frames that carry it to its target, and a key pressed and released a frame apart.
#include "engine/core/Engine.h"
#include "engine/input/InputEvents.h"
#include "engine/input/Screen.h"

#include <cstdlib>

namespace app_testing {

inline void UseHeadlessScreen() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    engine::Screen::Reset();
    engine::InputEvents::Clear();
}

inline void TapPixel(engine::Engine& engine, float x, float y) {
    engine::InputEvent e;
    e.PointerId = engine::InputEvent::kMouseLeft;
    e.Position = {x, 960 - y};
    e.Type = engine::InputEventType::PointerDown;
    engine::InputEvents::Push(e);
    e.Type = engine::InputEventType::PointerUp;
    engine::InputEvents::Push(e);
    engine.RunFrames(2);
}

inline void PressKey(engine::Engine& engine, engine::KeyCode key) {
    engine::InputEvent e;
    e.Type = engine::InputEventType::KeyDown;
    e.Key = key;
    engine::InputEvents::Push(e);
    engine.RunFrames(1);
    e.Type = engine::InputEventType::KeyUp;
    engine::InputEvents::Push(e);
    engine.RunFrames(1);
}

} // namespace app_testing
