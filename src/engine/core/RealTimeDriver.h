#pragma once
// Feeds the frame loop from the wall clock, for the running game. Long stalls (a breakpoint, a suspended
// laptop) are clamped so that the game never jumps ahead by more than a tenth of a second in one frame.
// Between frames it waits with the given wait (by default it sleeps until the next frame is due): the
// window's wait wakes early for input and waits longer while nothing on screen changes.
#include <chrono>
#include <functional>

namespace engine {

class Engine;

class RealTimeDriver {
public:
    using Clock = std::chrono::steady_clock;
    // Returns at the latest when the next frame is due, or later when it knows nothing needs drawing.
    using Wait = std::function<void(Clock::time_point due)>;

    explicit RealTimeDriver(Engine& engine, int framesPerSecond = 60, Wait wait = {});
    // Runs frames until the engine is asked to quit, or until maxFrames frames when positive.
    void Run(long maxFrames = 0);

private:
    Engine& _engine;
    int _fps;
    Wait _wait;
};

} // namespace engine
