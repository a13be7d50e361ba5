/*
 * Decides which of two groups is drawn in front. Nesting is settled first by walking up the
 * parents; otherwise Chain lists each group's enclosing groups and IsInFront compares them in
 * pairs until order or depth differs. If one chain runs out without a difference, the longer
 * chain's next group is compared with the other group itself.
 */
#include "framework/SortingGroupExtensions.h"

#include "engine/core/GameObject.h"
#include "framework/SceneObjectGetComponentsExtensions.h"

#include <vector>

namespace Framework::Utility {
namespace {

// inner's object is outer's object or one of its descendants.
bool LiesInside(const SortingGroup& inner, const SortingGroup& outer) {
    for (const engine::GameObject* o = inner.gameObject(); o; o = o->parent()) {
        if (o == outer.gameObject()) {
            return true;
        }
    }
    return false;
}

// The groups on the object and its ancestors, root first, ending with the group's own object.
std::vector<const SortingGroup*> Chain(const SortingGroup& group) {
    std::vector<const SortingGroup*> chain;
    for (SortingGroup* g :
         SceneObjectGetComponentsExtensions::ComponentsInParentQuery<SortingGroup>(group.gameObject(), true)
             .GetEnumerator()) {
        // The query climbs from the object upwards, so inserting at the front turns the result
        // root first.
        chain.insert(chain.begin(), g);
    }
    return chain;
}

} // namespace

bool SortingGroupExtensions::IsInFront(const SortingGroup* a, const SortingGroup* b) {
    if (!a || !b) {
        return false;
    }
    // The same group passed twice ends here with false, before the opposite test could give true.
    if (LiesInside(*b, *a)) {
        return false;
    }
    if (LiesInside(*a, *b)) {
        return true;
    }
    const auto chainA = Chain(*a);
    const auto chainB = Chain(*b);
    std::size_t level = 0;
    // A group that encloses both ties with itself, so the first difference comes after the shared
    // part of the chains.
    for (; level < chainA.size() && level < chainB.size(); ++level) {
        const SortingGroup& ga = *chainA[level];
        const SortingGroup& gb = *chainB[level];
        if (ga.sortingOrder != gb.sortingOrder) {
            return ga.sortingOrder > gb.sortingOrder;
        }
        if (ga.WorldZ() != gb.WorldZ()) {
            return ga.WorldZ() < gb.WorldZ();
        }
    }
    if (chainA.size() > chainB.size()) {
        const SortingGroup& ga = *chainA[level];
        if (ga.sortingOrder != b->sortingOrder) {
            return ga.sortingOrder > b->sortingOrder;
        }
        // Equal depth counts as in front here but not in the mirrored case below, so the longer
        // chain wins the tie whichever way the two are passed.
        return b->WorldZ() >= ga.WorldZ();
    }
    if (chainB.size() > chainA.size()) {
        const SortingGroup& gb = *chainB[level];
        if (gb.sortingOrder != a->sortingOrder) {
            return gb.sortingOrder < a->sortingOrder;
        }
        return a->WorldZ() < gb.WorldZ();
    }
    if (a->sortingOrder != b->sortingOrder) {
        return a->sortingOrder > b->sortingOrder;
    }
    return a->WorldZ() < b->WorldZ();
}

} // namespace Framework::Utility
