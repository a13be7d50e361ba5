/*
 * Steps the engine with the real time since the previous pass, then waits until one frame length
 * after the pass began.
 */
#include "engine/core/RealTimeDriver.h"

#include "engine/core/Engine.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

namespace engine {

RealTimeDriver::RealTimeDriver(Engine& engine, int framesPerSecond, Wait wait)
    : _engine(engine), _fps(std::max(1, framesPerSecond)), _wait(std::move(wait)) {
    if (!_wait) {
        _wait = [](Clock::time_point due) { std::this_thread::sleep_until(due); };
    }
}

void RealTimeDriver::Run(long maxFrames) {
    using clock = std::chrono::steady_clock;
    const auto frame = std::chrono::duration<double>(1.0 / _fps);
    auto last = clock::now();
    for (long n = 0; !_engine.QuitRequested() && (maxFrames <= 0 || n < maxFrames); ++n) {
        auto now = clock::now();
        double elapsed = std::chrono::duration<double>(now - last).count();
        last = now;
        _engine.Step(std::clamp(elapsed, 0.0, 0.1));
        // Counting from the start of the frame absorbs the step's own cost: at 60 fps a 5 ms step
        // leaves about 11.7 ms to wait.
        _wait(now + std::chrono::duration_cast<clock::duration>(frame));
    }
}

} // namespace engine
