#pragma once
// Whether one draw-order group is drawn in front of another, comparing their chains of enclosing groups
// level by level from the root: the higher sorting order wins, then the smaller depth.
#include "framework/SortingGroup.h"

namespace Framework::Utility {

class SortingGroupExtensions {
public:
    SortingGroupExtensions() = delete;

    // False when either is absent or b is a or inside a's hierarchy; true when a is inside b's.
    static bool IsInFront(const SortingGroup* a, const SortingGroup* b);
};

} // namespace Framework::Utility
