/*
 * Checks the line search from two sides. A table of paths fixes the outline helpers, which reduce
 * a walked path to its two ends and the cells where it turns. Then a small grid is searched
 * through a caller's predicate, with the fast searcher and the reference one held to the same
 * literal paths, so the expected order of directions is pinned for both.
 */
#include "board/LineSearcher.h"

#include "board/ReferenceLineSearcher.h"

#include <gtest/gtest.h>
#include <vector>

namespace pairpath {
namespace {

using Points = std::vector<GridPoint>;

struct OutlineCase {
    const char* Name;
    Points Path;
    int Corners;
    Points Outline;
};

TEST(LineSearcher, CountsAndListsTheOutlineOfAPath) {
    // The corner count includes both ends. In "u shape" the five cells lose only {2, 0}, which
    // lies on the straight run from {1, 0} to {3, 0}, leaving four.
    const std::vector<OutlineCase> cases = {
        {"single point", {{1, 1}}, 1, {{1, 1}}},
        {"one step", {{1, 1}, {2, 1}}, 2, {{1, 1}, {2, 1}}},
        {"straight", {{1, 1}, {2, 1}, {3, 1}}, 2, {{1, 1}, {3, 1}}},
        {"straight down", {{4, 0}, {4, 1}, {4, 2}, {4, 3}}, 2, {{4, 0}, {4, 3}}},
        {"one turn", {{1, 1}, {2, 1}, {2, 2}}, 3, {{1, 1}, {2, 1}, {2, 2}}},
        {"two turns", {{1, 1}, {2, 1}, {2, 2}, {3, 2}}, 4, {{1, 1}, {2, 1}, {2, 2}, {3, 2}}},
        {"u shape", {{1, 1}, {1, 0}, {2, 0}, {3, 0}, {3, 1}}, 4, {{1, 1}, {1, 0}, {3, 0}, {3, 1}}},
        {"three turns",
         {{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}},
         5,
         {{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(LineSearcher::CountCorners(c.Path), c.Corners);
        EXPECT_EQ(LineSearcher::GetCornerPath(c.Path), c.Outline);
    }
    // An empty path counts zero corners but has no outline to return, so the two helpers answer it
    // differently.
    EXPECT_EQ(LineSearcher::CountCorners(Points{}), 0);
    EXPECT_THROW(LineSearcher::GetCornerPath(Points{}), std::invalid_argument);
}

// The predicate form: the walk never asks about the start, and asks about the stop before entering it.
TEST(LineSearcher, PredicateDecidesEveryPointButTheStart) {
    LineSearcher fast(5, 3);
    ReferenceLineSearcher reference(5, 3);
    const auto openExcept = [](GridPoint blocked) {
        return [blocked](GridPoint p) { return !(p == blocked); };
    };

    for (auto* kind : {"fast", "reference"}) {
        SCOPED_TRACE(kind);
        auto find = [&](GridPoint from, GridPoint to, const std::function<bool(GridPoint)>& isValid) {
            return std::string(kind) == "fast" ? fast.FindPath(from, to, isValid)
                                               : reference.FindPath(from, to, isValid);
        };
        // A search from a cell to itself succeeds with that single cell even though the predicate
        // refuses everything.
        EXPECT_EQ(find({1, 1}, {1, 1}, [](GridPoint) { return false; }), (Points{{1, 1}}));
        EXPECT_EQ(find({0, 1}, {4, 1}, openExcept({0, 1})), (Points{{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}}));
        EXPECT_EQ(find({0, 1}, {4, 1}, openExcept({4, 1})), std::nullopt);
        // A blocked middle cell sends the line around the +y side first, both sides being equal.
        EXPECT_EQ(find({0, 1}, {4, 1}, openExcept({2, 1})),
                  (Points{{0, 1}, {0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}, {4, 1}}));
    }
}

} // namespace
} // namespace pairpath
