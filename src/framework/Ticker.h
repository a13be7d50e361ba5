#pragma once
// Counts whole fixed intervals of frame time: the level timer and the bomb countdown feed it every frame
// and act once per tick. A long frame gives several ticks at once.
// Invariant: after a call, the leftover time lies in (0, TickInterval] for positive frame times; an exact
// interval does not tick until more time arrives.
namespace Framework::Utility {

struct Ticker {
    // Seconds per tick, set by the owner; must be positive when ticks are asked for.
    float TickInterval = 0;

    // The number of whole intervals completed by this frame. Throws std::logic_error with
    // "Tick interval should be bigger than 0!" (changing nothing) when the interval is not positive.
    unsigned int UpdateTicks(float deltaTime);
    void Reset() { _tick = 0; }
    // Seconds accumulated towards the next tick.
    float Elapsed() const { return _tick; }

private:
    float _tick = 0;
};

} // namespace Framework::Utility
