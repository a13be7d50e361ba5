#pragma once
// Feeds the frame loop from the wall clock, for the running game. Long stalls (a breakpoint, a suspended
// laptop) are clamped so that the game never jumps ahead by more than a tenth of a second in one frame.
namespace engine {

class Engine;

class RealTimeDriver {
public:
    explicit RealTimeDriver(Engine& engine, int framesPerSecond = 60);
    // Runs frames until the engine is asked to quit, or until maxFrames frames when positive.
    void Run(long maxFrames = 0);

private:
    Engine& _engine;
    int _fps;
};

} // namespace engine
