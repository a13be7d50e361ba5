/*
 * Pins down which of two sorting groups is drawn in front, then checks helpers that find and
 * detach the last child of a UI object. Groups are built with a chosen parent, order and depth,
 * and each pair is usually compared both ways, since IsInFront is a strict relation that is false
 * in both directions for equals. Enclosing groups are weighed from the outside in; at each level
 * the higher order wins, then the smaller depth. If those tie, the longer chain is in front.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "framework/SortingGroup.h"
#include "framework/SortingGroupExtensions.h"
#include "framework/UiElementsExtensions.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

using namespace Framework::Utility;
using engine::GameObject;

namespace {

class DrawOrder : public ::testing::Test {
protected:
    // The depth is set as a local position, so under a parent it combines with the parent's own. A
    // null parent makes a root object.
    static SortingGroup* Group(const std::string& name, GameObject* parent, int order, float z) {
        auto* o = GameObject::Create(name, parent);
        o->transform().localPosition.z = z;
        auto* group = o->AddComponent<SortingGroup>();
        group->sortingOrder = order;
        return group;
    }
    static bool Front(const SortingGroup* a, const SortingGroup* b) {
        return SortingGroupExtensions::IsInFront(a, b);
    }

    engine::Engine engine;
};

TEST_F(DrawOrder, SameGroupAbsentGroupsAndNesting) {
    auto* outer = Group("outer", nullptr, 0, 0);
    // Order -5 and depth 9 would both lose against the outer group's zeros, so it is the nesting
    // that decides. The object between them has no group and does not break the chain.
    auto* inner = Group("inner", GameObject::Create("plain", outer->gameObject()), -5, 9);
    EXPECT_FALSE(Front(outer, outer));
    EXPECT_FALSE(Front(nullptr, outer));
    EXPECT_FALSE(Front(outer, nullptr));
    EXPECT_FALSE(Front(outer, inner)) << "a group is never in front of what it holds";
    EXPECT_TRUE(Front(inner, outer)) << "what a group holds is drawn in front of it";
}

TEST_F(DrawOrder, HigherOrderThenSmallerDepthWins) {
    auto* high = Group("high", nullptr, 2, 0);
    // The depth of -10 is smaller than 0 and would win, but the order is compared first: 2 beats
    // 1.
    auto* low = Group("low", nullptr, 1, -10);
    EXPECT_TRUE(Front(high, low));
    EXPECT_FALSE(Front(low, high));
    auto* near = Group("near", nullptr, 1, -11);
    EXPECT_TRUE(Front(near, low));
    EXPECT_FALSE(Front(low, near));
    auto* twin = Group("twin", nullptr, 1, -10);
    EXPECT_FALSE(Front(low, twin));
    EXPECT_FALSE(Front(twin, low)) << "equal groups: neither is in front";
}

TEST_F(DrawOrder, EnclosingGroupsDecideFirst) {
    auto* backRoot = Group("back root", nullptr, 0, 0);
    // Order 50 counts only inside its root. The comparison starts with the roots, where 0 loses to
    // 1.
    auto* eager = Group("eager", backRoot->gameObject(), 50, 0);
    auto* frontRoot = Group("front root", nullptr, 1, 0);
    auto* modest = Group("modest", frontRoot->gameObject(), 0, 0);
    EXPECT_FALSE(Front(eager, modest)) << "its root group is behind, whatever its own order";
    EXPECT_TRUE(Front(modest, eager));
}

TEST_F(DrawOrder, DeeperChainMeetsTheOtherGroupItself) {
    auto* root = Group("root", nullptr, 0, 0);
    auto* nested = Group("nested", root->gameObject(), 0, 0);
    auto* alone = Group("alone", nullptr, 0, 0);
    EXPECT_TRUE(Front(nested, alone)) << "equal order and depth: the longer chain is in front";
    EXPECT_FALSE(Front(alone, nested));
    // The roots still tie, so nested itself is now measured against alone. With equal orders,
    // depth 1 loses to depth 0.
    nested->gameObject()->transform().localPosition.z = 1;
    EXPECT_FALSE(Front(nested, alone));
    EXPECT_TRUE(Front(alone, nested));
    // The higher order now wins although the depth is still the larger one.
    nested->sortingOrder = 1;
    EXPECT_TRUE(Front(nested, alone));
    EXPECT_FALSE(Front(alone, nested));
}

TEST_F(DrawOrder, DepthIsCarriedThroughAncestors) {
    auto* parent = GameObject::Create("parent");
    parent->transform().localPosition.z = 2;
    parent->transform().localScale.z = 2;
    auto* child = Group("child", parent, 0, 1);
    // Parent depth 2 plus its scale 2 times the local depth 1 gives 4.
    EXPECT_FLOAT_EQ(child->WorldZ(), 4);
}

// ---- UI tree helpers ---------------------------------------------------------------------------------

TEST(UiElementsExtensionsTest, LastChildOfAKindAndTakingItOut) {
    engine::Engine engine;
    auto* panel = GameObject::Create("panel");
    auto* grouped = GameObject::Create("grouped", panel);
    grouped->AddComponent<SortingGroup>();
    auto* plain = GameObject::Create("plain", panel);

    GameObject* last = nullptr;
    EXPECT_TRUE(UiElementsExtensions::GetLast(panel, last));
    EXPECT_EQ(last, plain);
    SortingGroup* lastGroup = nullptr;
    // The type of the output variable selects what is searched for. The last child has no
    // SortingGroup, so the search goes back to the one before it.
    EXPECT_TRUE(UiElementsExtensions::GetLast(panel, lastGroup));
    EXPECT_EQ(lastGroup->gameObject(), grouped);

    EXPECT_TRUE(UiElementsExtensions::RemoveLast(panel, last));
    EXPECT_EQ(last, plain);
    // The removed child is detached, not destroyed, and can still be used.
    EXPECT_EQ(plain->parent(), nullptr);
    EXPECT_TRUE(UiElementsExtensions::RemoveLast(panel, lastGroup));
    EXPECT_FALSE(UiElementsExtensions::HaveChildrens(panel));
    EXPECT_FALSE(UiElementsExtensions::GetLast(panel, last));
    // A failed search resets the output to null, so the earlier result does not linger.
    EXPECT_EQ(last, nullptr);
    EXPECT_THROW(UiElementsExtensions::HaveChildrens(nullptr), std::invalid_argument);
}

} // namespace
