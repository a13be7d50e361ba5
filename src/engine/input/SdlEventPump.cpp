/*
 * Turns SDL's event queue into the engine's own input events once per frame. The pump hooks itself
 * into the engine's input phase; each poll drains the queue, pushes translated pointer, wheel,
 * finger and key events to InputEvents, and then opens the new frame so that they become readable.
 * Window and quit events bypass that path and go straight to the engine and Application. Positions
 * leave here as drawable pixels with y up, and the finger table lives across frames so that a
 * touch keeps its index while it is down.
 */
#include "engine/input/SdlEventPump.h"

#include "engine/async/Time.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/input/InputEvents.h"
#include "engine/input/Screen.h"

#include <SDL.h>
#include <algorithm>
#include <vector>

namespace engine {
namespace {

KeyCode MapKey(SDL_Keycode key) {
    switch (key) {
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_TAB:
        return KeyCode::Tab;
    case SDLK_RETURN:
        return KeyCode::Return;
    case SDLK_ESCAPE:
        return KeyCode::Escape;
    // Android's back key arrives under its own code and is folded into Escape, so game code checks
    // one key.
    case SDLK_AC_BACK:
        return KeyCode::Escape;
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_DELETE:
        return KeyCode::Delete;
    case SDLK_UP:
        return KeyCode::UpArrow;
    case SDLK_DOWN:
        return KeyCode::DownArrow;
    case SDLK_RIGHT:
        return KeyCode::RightArrow;
    case SDLK_LEFT:
        return KeyCode::LeftArrow;
    case SDLK_F1:
        return KeyCode::F1;
    case SDLK_LSHIFT:
        return KeyCode::LeftShift;
    case SDLK_RSHIFT:
        return KeyCode::RightShift;
    default:
        break;
    }
    // SDL codes these keys by their ASCII value, as KeyCode does, so the cast is enough: 'a'
    // becomes 97, a value without a named enumerator.
    if ((key >= 'a' && key <= 'z') || (key >= '0' && key <= '9')) {
        return static_cast<KeyCode>(key);
    }
    return KeyCode::Other;
}

int MouseButtonId(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_RIGHT:
        return InputEvent::kMouseRight;
    case SDL_BUTTON_MIDDLE:
        return InputEvent::kMouseMiddle;
    // Extra buttons, such as the side buttons of a mouse, also count as left.
    default:
        return InputEvent::kMouseLeft;
    }
}

// A window point (origin top-left, screen points) as a drawable pixel in UI space (origin lower-left).
Vector2 FromWindowPoint(float x, float y) {
    float ratio = Screen::pixelRatio();
    // Screen::height is in pixels, so y is scaled before the flip: with ratio 2 and height 1600,
    // point (100, 50) becomes (200, 1500).
    return {x * ratio, Screen::height() - y * ratio};
}

void HandleWindowEvent(Engine& engine, const SDL_WindowEvent& e) {
    switch (e.event) {
    case SDL_WINDOWEVENT_CLOSE:
        Application::NotifyQuit();
        engine.Quit();
        break;
    // One user action can send several of these, for example a minimize followed by a focus loss,
    // so both calls may repeat with the same value.
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
    case SDL_WINDOWEVENT_FOCUS_LOST:
        engine.SetApplicationPaused(true);
        Application::NotifyPause(true);
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        engine.SetApplicationPaused(false);
        Application::NotifyPause(false);
        break;
    default:
        break; // size changes: the renderer reads the drawable size as it draws
    }
}

} // namespace

SdlEventPump::SdlEventPump(Engine& engine) : _engine(engine) {
    // The callback captures this, so it must be removed before the pump goes away; the destructor
    // does that, which requires the engine to outlive the pump.
    _phaseCallback = engine.AddPhaseCallback(FramePhase::Input, [this] { Poll(); });
}

SdlEventPump::~SdlEventPump() {
    _engine.RemovePhaseCallback(_phaseCallback);
}

void SdlEventPump::Poll() {
    // Without SDL video the queue is left alone, but the frame still begins, so events pushed by
    // other code are delivered.
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        ReadSdlEvents();
    }
    InputEvents::BeginFrame(); // what arrived since the last frame becomes this frame's events
}

// Gives each SDL finger id the lowest index not in use. With fingers 0 and 1 down, lifting the
// first frees 0 for the next new finger while the other keeps 1.
int SdlEventPump::FingerIndex(long long finger, bool release) {
    auto it = _fingers.find(finger);
    int index = 0;
    if (it != _fingers.end()) {
        index = it->second;
    } else {
        std::vector<int> used;
        for (const auto& f : _fingers) {
            used.push_back(f.second);
        }
        while (std::find(used.begin(), used.end(), index) != used.end()) {
            ++index;
        }
        _fingers[finger] = index;
    }
    // Erased only after the index was read, so the up event still carries the index its down event
    // had.
    if (release) {
        _fingers.erase(finger);
    }
    return index;
}

void SdlEventPump::ReadSdlEvents() {
    double now = Time::unscaledTime();
    SDL_Event e;
    // Everything read in one poll gets the same timestamp, the time of the poll.
    auto push = [&](InputEvent ev) {
        ev.Time = now;
        InputEvents::Push(ev);
    };
    while (SDL_PollEvent(&e)) {
        InputEvent ev;
        switch (e.type) {
        case SDL_QUIT:
            Application::NotifyQuit();
            // The loop goes on after a quit request, so events still queued are read and the
            // current frame runs to its end.
            _engine.Quit();
            break;
        case SDL_WINDOWEVENT:
            _windowChanged = true;
            HandleWindowEvent(_engine, e.window);
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            _windowChanged = true;
            _targetsLost = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) {
                break; // the finger events carry it
            }
            ev.Type = e.type == SDL_MOUSEBUTTONDOWN ? InputEventType::PointerDown : InputEventType::PointerUp;
            ev.PointerId = MouseButtonId(e.button.button);
            ev.Position = FromWindowPoint(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            push(ev);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) {
                break;
            }
            ev.Type = InputEventType::PointerMove;
            // A motion event names no single button, only a mask of those held; anything but a
            // held right button reports as left, including plain hovering.
            ev.PointerId =
                (e.motion.state & SDL_BUTTON_RMASK) ? InputEvent::kMouseRight : InputEvent::kMouseLeft;
            ev.Position = FromWindowPoint(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            push(ev);
            break;
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID) {
                break;
            }
            ev.Type = InputEventType::Scroll;
            ev.Position = InputEvents::pointerPosition();
            ev.ScrollDelta = {e.wheel.preciseX, e.wheel.preciseY};
            push(ev);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            ev.Type = e.type == SDL_FINGERDOWN ? InputEventType::PointerDown
                      : e.type == SDL_FINGERUP ? InputEventType::PointerUp
                                               : InputEventType::PointerMove;
            ev.IsTouch = true;
            ev.PointerId = FingerIndex(static_cast<long long>(e.tfinger.fingerId), e.type == SDL_FINGERUP);
            // SDL gives finger positions as fractions of the window, so they scale by the drawable
            // size without the pixel ratio: y 0.25 at height 1600 gives 1200.
            ev.Position = {e.tfinger.x * Screen::width(), (1 - e.tfinger.y) * Screen::height()};
            push(ev);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_q && (e.key.keysym.mod & KMOD_CTRL) != 0) {
                // The desktop's quit key: the same way out as closing the window.
                Application::NotifyQuit();
                _engine.Quit();
                break;
            }
            // Drops the system's auto-repeat, so holding a key yields one KeyDown.
            if (e.key.repeat) {
                break;
            }
            ev.Type = e.type == SDL_KEYDOWN ? InputEventType::KeyDown : InputEventType::KeyUp;
            ev.Key = MapKey(e.key.keysym.sym);
            ev.RawKey = e.key.keysym.sym;
            ev.Position = InputEvents::pointerPosition();
            push(ev);
            break;
        default:
            break;
        }
    }
}

} // namespace engine
