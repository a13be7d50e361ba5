/*
 * Draws from one shared Mersenne Twister, randomly seeded on first use until InitState reseeds it,
 * so each draw shifts what later callers get, whichever overload they use.
 */
#include "engine/math/Random.h"

#include <algorithm>
#include <random>

namespace engine {
namespace {
std::mt19937& Generator() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}
} // namespace

void Random::InitState(std::uint32_t seed) {
    Generator().seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    // The distribution includes both ends, hence the - 1: Range(0, 3) gives 0, 1 or 2. The check
    // above also keeps the subtraction from overflowing.
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(Generator());
}

void Random::Range(int minInclusive, int maxExclusive, std::span<int> draws) {
    if (maxExclusive <= minInclusive) {
        // An empty range takes nothing from the generator, as in the single draw, so later numbers
        // still match.
        std::fill(draws.begin(), draws.end(), minInclusive);
        return;
    }
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    std::mt19937& generator = Generator();
    for (int& draw : draws) {
        draw = d(generator);
    }
}

float Random::Range(float min, float max) {
    // Reversed ends are swapped here, whereas the integer overloads treat them as an empty range.
    if (max < min) {
        std::swap(min, max);
    }
    // Draw in [0, 1] so both ends can come up, as the engine's float range does.
    auto unit = static_cast<float>(Generator()() / static_cast<double>(std::mt19937::max()));
    return min + (max - min) * unit;
}

float Random::value() {
    return Range(0.0f, 1.0f);
}

} // namespace engine
