// A batch of draws must be the very numbers the same draws one at a time give: seeded runs (a reshuffle
// draws its exchanges in batches) repeat only if both ways agree, and leave the generator in one state.
#include "engine/math/Random.h"

#include <gtest/gtest.h>
#include <vector>

namespace engine {
namespace {

TEST(Random, ABatchOfDrawsIsTheSameNumbersAsOneAtATime) {
    struct Case {
        int Min;
        int MaxExclusive;
        int Count;
    };
    // Small and large ranges, a range of one, an empty and a reversed one, more draws than one refill of
    // the generator's state, and no draws at all.
    for (const Case& c : {Case{0, 160, 2000}, Case{-5, 5, 37}, Case{0, 1, 10}, Case{3, 3, 4}, Case{7, 2, 4},
                          Case{0, 2'000'000'000, 700}, Case{0, 10, 0}}) {
        Random::InitState(11);
        std::vector<int> single;
        for (int i = 0; i < c.Count; ++i) {
            single.push_back(Random::Range(c.Min, c.MaxExclusive));
        }
        const int nextSingle = Random::Range(0, 1000);
        Random::InitState(11);
        std::vector<int> batch(static_cast<std::size_t>(c.Count));
        Random::Range(c.Min, c.MaxExclusive, batch);
        EXPECT_EQ(batch, single) << "range [" << c.Min << ", " << c.MaxExclusive << ")";
        EXPECT_EQ(Random::Range(0, 1000), nextSingle) << "the generator moved on differently";
    }
}

} // namespace
} // namespace engine
