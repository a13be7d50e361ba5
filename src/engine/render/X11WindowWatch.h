#pragma once
// Notices when the game's X11 window is destroyed by another program (a window manager's kill, xdotool
// windowclose). The window's end is then taken as a request to quit, as the close button is, instead of
// the X errors that every later drawing call on the gone window raises ending the process. While a watch
// lives, X errors about its window are swallowed; other errors go to the handler that was there before.
// Only SDL's x11 video driver has such a window: with any other driver a watch does nothing. One watch
// at a time (the game has one window); it must be destroyed after the window and the video subsystem.
#include <chrono>

struct SDL_Window;

namespace engine {

class X11WindowWatch {
public:
    explicit X11WindowWatch(SDL_Window* window);
    ~X11WindowWatch();
    X11WindowWatch(const X11WindowWatch&) = delete;
    X11WindowWatch& operator=(const X11WindowWatch&) = delete;

    // True once the window is known to be gone; nothing should be drawn into it any more.
    bool WindowLost() const;
    // Waits until the X server has answered every request sent so far, so that the errors they raise
    // reach this watch rather than the handler it replaced.
    void Settle() const;
    // Sleeps until the X server sends the game something (input, a window change) or `timeout` has
    // passed, without waking in between; what was sent is left for SDL to read. False at once when
    // there is no X11 window to wait on.
    bool WaitForServer(std::chrono::milliseconds timeout) const;

private:
    bool _watching = false;
};

} // namespace engine
