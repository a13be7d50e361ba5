/*
 * Holds the process's single frame clock, which Advance moves one frame per call, with scaled and
 * unscaled time side by side; Reset also puts the scale back to 1.
 */
#include "engine/async/Time.h"

namespace engine {
namespace {
struct Clock {
    double time = 0, unscaledTime = 0;
    float delta = 0, unscaledDelta = 0, scale = 1;
    std::uint64_t frames = 0;
};
Clock& TheClock() {
    static Clock clock;
    return clock;
}
} // namespace

float Time::deltaTime() {
    return TheClock().delta;
}
float Time::unscaledDeltaTime() {
    return TheClock().unscaledDelta;
}
double Time::time() {
    return TheClock().time;
}
double Time::unscaledTime() {
    return TheClock().unscaledTime;
}
float Time::timeScale() {
    return TheClock().scale;
}
void Time::SetTimeScale(float scale) {
    // A negative scale becomes 0, so scaled time stops instead of running backwards.
    TheClock().scale = scale < 0 ? 0 : scale;
}
std::uint64_t Time::frameCount() {
    return TheClock().frames;
}

void Time::Advance(double unscaledSeconds) {
    auto& c = TheClock();
    c.unscaledDelta = static_cast<float>(unscaledSeconds);
    c.delta = static_cast<float>(unscaledSeconds * c.scale);
    c.unscaledTime += unscaledSeconds;
    // Summed from the double, not the rounded float delta: 0.02 s at scale 0.5 adds 0.01.
    c.time += unscaledSeconds * c.scale;
    ++c.frames;
}

void Time::Reset() {
    TheClock() = Clock{};
}

} // namespace engine
