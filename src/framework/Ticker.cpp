/*
 * Adds each frame's time to a carried remainder and takes whole intervals back out of it.
 */
#include "framework/Ticker.h"

#include <stdexcept>

namespace Framework::Utility {

unsigned int Ticker::UpdateTicks(float deltaTime) {
    if (TickInterval <= 0) {
        throw std::logic_error("Tick interval should be bigger than 0!");
    }
    float tick = _tick + deltaTime;
    if (tick <= TickInterval) {
        _tick = tick;
        return 0;
    }
    unsigned int ticks = 0;
    // With an interval of 1, a total of 2.5 gives 2 ticks and leaves 0.5.
    do {
        tick -= TickInterval;
        ++ticks;
    } while (tick > TickInterval);
    _tick = tick;
    return ticks;
}

} // namespace Framework::Utility
