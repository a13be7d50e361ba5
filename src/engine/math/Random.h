#pragma once
// The game's one source of randomness. Seed it (--seed, or a test) and every shuffle and choice repeats.
#include <cstdint>
#include <span>

namespace engine {

class Random {
public:
    static void InitState(std::uint32_t seed);
    // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Fills draws with as many successive Range(minInclusive, maxExclusive) results, the same numbers
    // in the same order, in one call: a reshuffle draws thousands per frame.
    static void Range(int minInclusive, int maxExclusive, std::span<int> draws);
    // A float in [min, max].
    static float Range(float min, float max);
    // A float in [0, 1].
    static float value();
};

} // namespace engine
