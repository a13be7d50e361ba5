#pragma once
// The frame clock as game code reads it. Only the frame loop advances it; in tests it is virtual.
#include <cstdint>

namespace engine {

class Time {
public:
    static float deltaTime(); // scaled seconds of the current frame
    static float unscaledDeltaTime();
    static double time();         // scaled seconds since start
    static double unscaledTime(); // seconds since start, ignoring timeScale
    static double realtimeSinceStartup() { return unscaledTime(); }
    static float timeScale();
    static void SetTimeScale(float scale);
    static std::uint64_t frameCount();

    // Frame loop only.
    static void Advance(double unscaledSeconds);
    static void Reset();
};

} // namespace engine
