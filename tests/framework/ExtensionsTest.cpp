/*
 * Exercises small container and function helpers: shuffles, random picks, searches in sorted
 * lists, array edits, buffer handover, callback chains and enumeration names. The random tests
 * seed the shared generator first, which makes their results repeatable and lets a test detect
 * whether a helper has drawn from it. The search tests use records whose tag tells equal keys
 * apart, so the order of visits can be checked as well as the set of hits. Several cases pin down
 * behaviour on empty, null, absent or out-of-range input.
 */
#include "engine/math/Random.h"
#include "engine/math/Vector2.h"
#include "framework/ArrayExtensions.h"
#include "framework/EnumHelpers.h"
#include "framework/FuncExtensions.h"
#include "framework/ListExtensions.h"
#include "framework/ListUtilities.h"

#include <algorithm>
#include <array>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Framework::Utility;

namespace {

// ---- shuffles and random choices ---------------------------------------------------------------------

TEST(ListShuffle, ShortListsDrawNothing) {
    // The first draw after seeding serves as a probe. After seeding again and shuffling, the next
    // draw must give the same number, which it would hardly do if a shuffle had used one up.
    engine::Random::InitState(7);
    const int expected = engine::Random::Range(0, 1000);
    engine::Random::InitState(7);
    std::vector<int> none, one{42};
    ListExtensions::Shuffle(none);
    ListExtensions::Shuffle(one);
    EXPECT_EQ(one, (std::vector<int>{42}));
    EXPECT_EQ(engine::Random::Range(0, 1000), expected) << "the generator was not touched";
}

// Chi-square over every permutation of four elements (23 degrees of freedom; 49.7 is the 0.1% bound).
TEST(ListShuffle, EveryOrderIsEquallyLikely) {
    // The fixed seed makes this statistical test give the same result on each run.
    engine::Random::InitState(20240601);
    std::map<std::vector<int>, int> seen;
    const int rounds = 48000;
    for (int r = 0; r < rounds; ++r) {
        // Each round starts from the sorted list. Shuffling the previous result again would let
        // one round influence the next.
        std::vector<int> list{0, 1, 2, 3};
        ListExtensions::Shuffle(list);
        ++seen[list];
    }
    // Four elements have 4! = 24 orders. The sum below visits just the orders that were seen, so a
    // missing one has to be caught here.
    ASSERT_EQ(seen.size(), 24u);
    const double expected = rounds / 24.0;
    double chiSquare = 0;
    for (const auto& [order, count] : seen) {
        // The expected count is 48000 / 24 = 2000. An order seen 2100 times, for example, adds 100
        // x 100 / 2000 = 5 to the sum.
        chiSquare += (count - expected) * (count - expected) / expected;
    }
    EXPECT_LT(chiSquare, 49.7);
}

TEST(ListShuffle, SameRunSeedRepeatsTheBoard) {
    auto shuffled = [](std::uint32_t seed) {
        engine::Random::InitState(seed);
        // With twenty elements it is practically impossible for two different seeds to give the
        // same order by chance.
        std::vector<int> list(20);
        std::iota(list.begin(), list.end(), 0);
        ListExtensions::Shuffle(list);
        return list;
    };
    EXPECT_EQ(shuffled(5), shuffled(5));
    EXPECT_NE(shuffled(5), shuffled(6));
}

TEST(ListShuffle, SeededShuffleRepeatsAndLeavesTheSharedSourceAlone) {
    std::vector<int> a(30), b(30);
    std::iota(a.begin(), a.end(), 0);
    std::iota(b.begin(), b.end(), 0);
    engine::Random::InitState(3);
    const int expected = engine::Random::Range(0, 1000);
    engine::Random::InitState(3);
    // The form with a seed has to use a generator of its own. The draw from the shared one that
    // follows must be the first number after seed 3.
    ListExtensions::Shuffle(a, 99);
    EXPECT_EQ(engine::Random::Range(0, 1000), expected);
    // The shared generator has moved on since the first shuffle, so equal results also show that
    // the seeded form does not depend on its state.
    ListExtensions::Shuffle(b, 99);
    EXPECT_EQ(a, b);
    std::vector<int> sorted = a;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_NE(a, sorted);
    std::array<char, 3> letters{'x', 'y', 'z'};
    ListExtensions::Shuffle(letters, 1); // any random-access range
    // The order for this seed is not fixed by the test. Sorting shows that no element was lost or
    // doubled.
    std::sort(letters.begin(), letters.end());
    EXPECT_EQ(letters, (std::array<char, 3>{'x', 'y', 'z'}));
}

TEST(RandomChoice, ItemOfAListAndElementSkippingAnIndex) {
    engine::Random::InitState(11);
    const std::vector<std::string> sets{"fruit", "animals", "flags"};
    std::map<std::string, int> picked;
    for (int i = 0; i < 3000; ++i) {
        ++picked[ListExtensions::GetRandomItem(sets)];
    }
    EXPECT_EQ(picked.size(), 3u);
    for (const auto& [name, count] : picked) {
        // Each name is expected 3000 / 3 = 1000 times. The standard deviation is about 26, so a
        // margin of 150 leaves ample room.
        EXPECT_NEAR(count, 1000, 150) << name;
    }
    try {
        ListExtensions::GetRandomItem(std::vector<int>{});
        FAIL();
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "List size is 0, cant randomize!!");
    }

    const std::vector<char> pair{'x', 'y'};
    // Index 1 is to be skipped in a list of two, so each draw has to end at index 0. The repeats
    // make it likely that both raw draws occur.
    for (int i = 0; i < 50; ++i) {
        int index = -1;
        EXPECT_EQ(ArrayExtensions::GetRandomElement(pair, index, 1), 'x') << "a draw of 1 wraps to 0";
        EXPECT_EQ(index, 0);
    }
    int index = -1;
    // With a single element there is nothing else to choose, so the index to skip is returned
    // after all.
    EXPECT_EQ(ArrayExtensions::GetRandomElement(std::vector<char>{'q'}, index, 0), 'q');
    EXPECT_EQ(index, 0);
}

// ---- sorted searches and differences -----------------------------------------------------------------

struct Keyed {
    // The searches compare Key alone. Tag holds the original position, so a result shows which of
    // several equal keys was taken, and in what order.
    int Key;
    int Tag;
    bool operator==(const Keyed&) const = default;
};
int ByKey(const Keyed& a, const Keyed& b) {
    // Gives -1, 0 or 1 without subtracting the keys, which could overflow. Keys 5 and 8 give 0 - 1
    // = -1.
    return (a.Key > b.Key) - (a.Key < b.Key);
}

// Eleven sorted records with key 5 at positions 3 to 7, and distinct keys around them.
std::vector<Keyed> RunOfFivesAt3To7() {
    std::vector<int> keys{0, 1, 2, 5, 5, 5, 5, 5, 8, 9, 10};
    std::vector<Keyed> list;
    for (int i = 0; i < static_cast<int>(keys.size()); ++i) {
        list.push_back({keys[static_cast<std::size_t>(i)], i});
    }
    return list;
}

std::vector<int> TagsOf(const std::vector<Keyed>& list) {
    std::vector<int> tags;
    for (const auto& k : list) {
        tags.push_back(k.Tag);
    }
    return tags;
}

TEST(SortedSearch, RangeStartsAtTheFoundElementThenGoesDownThenUp) {
    const auto list = RunOfFivesAt3To7();
    // The middle of positions 0 to 10 is 5, which already matches. From there the result goes down
    // to 4 and 3, then up to 6 and 7. The probe's tag of -1 plays no part.
    EXPECT_EQ(TagsOf(ListExtensions::BinarySearchRange(list, Keyed{5, -1}, ByKey)),
              (std::vector<int>{5, 4, 3, 6, 7}));
    // The match is the last element, so the walk upwards has to stop at the end of the list.
    EXPECT_EQ(TagsOf(ListExtensions::BinarySearchRange(list, Keyed{10, -1}, ByKey)), (std::vector<int>{10}));
    EXPECT_TRUE(ListExtensions::BinarySearchRange(list, Keyed{4, -1}, ByKey).empty());
    EXPECT_TRUE(ListExtensions::BinarySearchRange(std::vector<Keyed>{}, Keyed{4, -1}, ByKey).empty());
}

TEST(SortedSearch, RemoveWalksTheRunUpwardsAndSkipsRejected) {
    auto list = RunOfFivesAt3To7();
    auto odd = [](const Keyed& k) { return k.Tag % 2 == 1; };
    // Tags 3, 5 and 7 are removed. Tags 1 and 9 are odd as well but lie outside the run of fives,
    // so the predicate does not reach them.
    ListExtensions::BinarySearchRemove<Keyed>(list, Keyed{5, -1}, ByKey, odd, false);
    EXPECT_EQ(TagsOf(list), (std::vector<int>{0, 1, 2, 4, 6, 8, 9, 10}));

    list = RunOfFivesAt3To7();
    // With true as the last argument the walk ends after one removal. It passes 3 and 4, which the
    // predicate rejects, and removes 5.
    ListExtensions::BinarySearchRemove<Keyed>(
        list, Keyed{5, -1}, ByKey, [](const Keyed& k) { return k.Tag >= 5; }, true);
    EXPECT_EQ(TagsOf(list), (std::vector<int>{0, 1, 2, 3, 4, 6, 7, 8, 9, 10}))
        << "rejected ones are no removals";

    list = RunOfFivesAt3To7();
    // A null predicate accepts each element of the run.
    ListExtensions::BinarySearchRemove<Keyed>(list, Keyed{5, -1}, ByKey, nullptr, false);
    EXPECT_EQ(TagsOf(list), (std::vector<int>{0, 1, 2, 8, 9, 10}));
    // The match is at position 0, the lower edge of the list. The absent key 7 afterwards must
    // leave the list as it is.
    ListExtensions::BinarySearchRemove<Keyed>(list, Keyed{0, -1}, ByKey, nullptr, false);
    EXPECT_EQ(TagsOf(list), (std::vector<int>{1, 2, 8, 9, 10}));
    ListExtensions::BinarySearchRemove<Keyed>(list, Keyed{7, -1}, ByKey, nullptr, false);
    EXPECT_EQ(list.size(), 5u);
}

TEST(DiffList, AddedKeepsDuplicatesRemovedListsTheMissing) {
    // Membership counts, not the number of copies: 2 occurs twice before and once after, yet it
    // appears in neither result.
    auto [added, removed] = ListExtensions::DiffList<int>({1, 2, 2}, {2, 3, 3});
    EXPECT_EQ(added, (std::vector<int>{3, 3}));
    EXPECT_EQ(removed, (std::vector<int>{1}));
    auto [none, gone] = ListExtensions::DiffList<int>({4, 5}, {});
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(gone, (std::vector<int>{4, 5}));
}

// ---- arrays and buffers ------------------------------------------------------------------------------

TEST(ArrayExtensionsTest, CopiesAndTheInPlaceShiftOfRemoveAt) {
    const std::vector<engine::Vector2> line{{0, 0}, {1, 0}};
    auto longer = ArrayExtensions::Add(line, engine::Vector2{1, 1});
    ASSERT_EQ(longer.size(), 3u);
    EXPECT_EQ(longer[2].y, 1);
    EXPECT_EQ(line.size(), 2u);
    EXPECT_EQ(ArrayExtensions::AddRange<int>({1}, {2, 3}), (std::vector<int>{1, 2, 3}));

    std::vector<int> arr{1, 2, 3, 4};
    // The later elements move down one place in the input itself, so 1 2 3 4 becomes 1 3 4 4, and
    // the result is its first three.
    EXPECT_EQ(ArrayExtensions::RemoveAt(arr, 1), (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(arr, (std::vector<int>{1, 3, 4, 4})) << "the input is shifted and keeps its last slot";
    EXPECT_THROW(ArrayExtensions::RemoveAt(arr, 4), std::out_of_range);
}

TEST(ArrayExtensionsTest, InsertPutsTheElementInAndKeepsTheOneThatWasThere) {
    const std::vector<int> arr{1, 2, 3};
    struct Case {
        int Index;
        std::vector<int> Expected;
    };
    // Index 3 equals the size and appends. Indexes outside the range, -1 and 10, append too
    // instead of throwing.
    for (const auto& c : {Case{0, {9, 1, 2, 3}}, Case{1, {1, 9, 2, 3}}, Case{3, {1, 2, 3, 9}},
                          Case{-1, {1, 2, 3, 9}}, Case{10, {1, 2, 3, 9}}}) {
        EXPECT_EQ(ArrayExtensions::Insert(arr, 9, c.Index), c.Expected) << "index " << c.Index;
    }
}

TEST(ListUtilitiesTest, BuffersChangeHandsWithoutCopies) {
    std::vector<int> buffer{1, 2, 3};
    // The address of the elements is kept because it stays the same when a vector is moved and
    // changes when its contents are copied.
    const int* storage = buffer.data();
    std::vector<int> list;
    ListUtilities::UseBuffer(&list, buffer);
    EXPECT_EQ(list.data(), storage);
    EXPECT_EQ(list.size(), 3u);
    // This leaves the storage in the list, as the next call still obtains the same address from
    // it.
    EXPECT_EQ(ListUtilities::ExtractBuffer(&list).data(), storage);
    auto made = ListUtilities::CreateFromBuffer(&list);
    EXPECT_EQ(made.data(), storage);
    // A typed null pointer is needed to select the template. The exception text names the
    // parameter that was null, so it differs between the two calls.
    std::vector<int>* absent = nullptr;
    try {
        ListUtilities::UseBuffer(absent, buffer);
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "list");
    }
    try {
        ListUtilities::CreateFromBuffer(absent);
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "buffer");
    }
}

// ---- multi-callback functions ------------------------------------------------------------------------

TEST(FuncExtensionsTest, AllTrueAndAllFalseStopAtTheFirstDecidingAnswer) {
    std::vector<int> called;
    // Builds callbacks that log their id and argument as one number: id 1 called with 7 is logged
    // as 17.
    auto answer = [&called](int id, bool value) {
        return std::function<bool(int)>([&called, id, value](int argument) {
            called.push_back(id * 10 + argument);
            return value;
        });
    };
    std::vector<std::function<bool(int)>> checks{answer(1, true), answer(2, false), answer(3, true)};
    // The second callback answers false and settles the result, so the third is not called and
    // leaves no 37.
    EXPECT_FALSE(FuncExtensions::AllTrue(&checks, 7));
    EXPECT_EQ(called, (std::vector<int>{17, 27}));
    called.clear();
    // Here the first callback already answers true, which decides against AllFalse after a single
    // call.
    EXPECT_FALSE(FuncExtensions::AllFalse(&checks, 0));
    EXPECT_EQ(called, (std::vector<int>{10}));
    // A null list has no callback that could disagree, so both questions are answered with true.
    const std::vector<std::function<bool()>>* absent = nullptr;
    EXPECT_TRUE(FuncExtensions::AllTrue(absent));
    EXPECT_TRUE(FuncExtensions::AllFalse(absent));
}

TEST(FuncExtensionsTest, InvokeEachCallsEachCallbackWhenReached) {
    int calls = 0;
    std::vector<std::function<int(int, int)>> parts{[&](int a, int b) { return ++calls, a + b; },
                                                    [&](int a, int b) { return ++calls, a * b; }};
    auto sequence = FuncExtensions::InvokeEach(&parts, 3, 4);
    EXPECT_EQ(calls, 0) << "nothing runs before the walk";
    // Obtaining the iterator runs the first callback, and each step forward runs the next.
    // Dereferencing reads the stored result, so the count stays at 1 until the increment.
    auto it = sequence.begin();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(*it, 7);
    ++it;
    EXPECT_EQ(*it, 12);
    EXPECT_EQ(calls, 2);
    ++it;
    EXPECT_TRUE(it == sequence.end());
    const std::vector<std::function<int(int, int)>>* absent = nullptr;
    auto empty = FuncExtensions::InvokeEach(absent, 1, 2);
    EXPECT_TRUE(empty.begin() == empty.end());
}

// ---- enumeration names -------------------------------------------------------------------------------

enum class Tint : int { Red = 2, Blue = 0, Void = -1, Green = 1 };
// Supplies the name table for EnumHelpers. The parameter just selects the overload by type. The
// entries are not in value order, so the test can tell whether Names() sorts them.
constexpr auto EnumEntries(Tint) {
    return std::array{
        std::pair{Tint::Red, std::string_view("Red")}, std::pair{Tint::Blue, std::string_view("Blue")},
        std::pair{Tint::Void, std::string_view("Void")}, std::pair{Tint::Green, std::string_view("Green")}};
}

TEST(EnumHelpersTest, NamesInValueOrderAndExactParsing) {
    // As an unsigned number the -1 of Void is the largest value, which puts it after Red with 2.
    EXPECT_EQ(EnumHelpers<Tint>::Names(), (std::vector<std::string>{"Blue", "Green", "Red", "Void"}))
        << "sorted by value as an unsigned number";
    EXPECT_EQ(EnumHelpers<Tint>::GetName(Tint::Green), "Green");
    // A value without a name is written as its number.
    EXPECT_EQ(EnumHelpers<Tint>::GetName(static_cast<Tint>(7)), "7");
    Tint parsed = Tint::Red;
    EXPECT_TRUE(EnumHelpers<Tint>::TryParse("Void", parsed));
    EXPECT_EQ(parsed, Tint::Void);
    // Parsing respects case. The failure also overwrites the output, which held Void from the call
    // before, with the value 0, and that is Blue.
    EXPECT_FALSE(EnumHelpers<Tint>::TryParse("green", parsed));
    EXPECT_EQ(parsed, Tint::Blue) << "the default value";
}

} // namespace
