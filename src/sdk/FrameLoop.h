#pragma once
// How a package of this layer runs a step every frame without the engine knowing it: the first use under
// a running engine adds the step to that engine's completion phase; `joined` remembers which engine
// has it, so a later engine (the next test, a restart) gets it once too.
#include "engine/core/Engine.h"

#include <cstdint>
#include <functional>

namespace sdk {

inline void JoinFrameLoop(std::uint64_t& joined, std::function<void()> step) {
    auto serial = engine::Engine::CurrentSerial();
    if (serial == 0 || serial == joined) {
        return;
    }
    joined = serial;
    engine::Engine::Current().AddPhaseCallback(engine::FramePhase::Completions, std::move(step));
}

} // namespace sdk
