#pragma once
// Runs a component moment or a frame-loop callback so that a failure in it is logged and the frame goes
// on, as the engine does for a failing script.
#include "engine/log/Debug.h"

#include <exception>

namespace engine {

template <class Fn> void GuardedCall(Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Debug::LogException(e);
    } catch (...) {
        Debug::LogError("Exception: unknown error");
    }
}

} // namespace engine
