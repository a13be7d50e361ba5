#include "engine/render/X11WindowWatch.h"

#include "engine/log/Debug.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <algorithm>
#include <cstring>
#include <poll.h>

namespace engine {
namespace {

// What the X error handler and the event watch share: plain C callbacks, so it lives at file scope.
struct WatchedWindow {
    Display* Connection = nullptr;
    ::Window Id = 0;
    XErrorHandler Previous = nullptr;
    bool Lost = false;
};

WatchedWindow g_window;

void MarkLost(const char* how) {
    if (!g_window.Lost) {
        g_window.Lost = true;
        Debug::Log(std::string("The window was closed from outside (") + how + "): quitting");
    }
}

// Runs inside Xlib: it must not call Xlib itself.
int OnXError(Display* display, XErrorEvent* error) {
    if (display == g_window.Connection && (g_window.Lost || error->resourceid == g_window.Id)) {
        MarkLost("its drawing failed");
        return 0;
    }
    return g_window.Previous != nullptr ? g_window.Previous(display, error) : 0;
}

int OnSdlEvent(void* /*userdata*/, SDL_Event* event) {
    if (event->type != SDL_SYSWMEVENT || event->syswm.msg == nullptr ||
        event->syswm.msg->subsystem != SDL_SYSWM_X11) {
        return 1;
    }
    const XEvent& x = event->syswm.msg->msg.x11.event;
    if (x.type == DestroyNotify && x.xdestroywindow.window == g_window.Id) {
        MarkLost("destroyed");
    }
    return 1;
}

} // namespace

X11WindowWatch::X11WindowWatch(SDL_Window* window) {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (window == nullptr || driver == nullptr || std::strcmp(driver, "x11") != 0) {
        return;
    }
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
        return;
    }
    g_window = WatchedWindow{info.info.x11.display, info.info.x11.window, nullptr, false};
    g_window.Previous = XSetErrorHandler(&OnXError);
    // SDL hands on the raw X events only when asked; the watch sees them as they are read.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    SDL_AddEventWatch(&OnSdlEvent, nullptr);
    _watching = true;
}

X11WindowWatch::~X11WindowWatch() {
    if (!_watching) {
        return;
    }
    SDL_DelEventWatch(&OnSdlEvent, nullptr);
    XSetErrorHandler(g_window.Previous);
    g_window = WatchedWindow{};
}

void X11WindowWatch::Settle() const {
    if (_watching && g_window.Connection != nullptr) {
        XSync(g_window.Connection, False);
    }
}

bool X11WindowWatch::WaitForServer(std::chrono::milliseconds timeout) const {
    if (!_watching || g_window.Connection == nullptr) {
        return false;
    }
    XFlush(g_window.Connection); // what the game asked for goes out before it sleeps on the answer
    if (XEventsQueued(g_window.Connection, QueuedAlready) > 0) {
        return true; // already read, waiting for SDL
    }
    pollfd server{ConnectionNumber(g_window.Connection), POLLIN, 0};
    poll(&server, 1, static_cast<int>(std::max<std::chrono::milliseconds::rep>(0, timeout.count())));
    return true;
}

bool X11WindowWatch::WindowLost() const {
    return _watching && g_window.Lost;
}

} // namespace engine
