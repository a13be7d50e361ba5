/*
 * Measures and places children for a row or a column with one set of code, choosing between them
 * by axis and isVertical. CalcAlongAxis first reduces the children's sizes to minimum, preferred
 * and flexible totals for the group; SetChildrenAlongAxis then reads those totals to divide the
 * real size, so it needs the measuring step for that axis to have run. Both get each child's
 * numbers from GetChildSizes, which keeps measuring and placing in agreement.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include "engine/core/RectTransform.h"
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

namespace engine {
namespace {

float Along(Vector2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}

} // namespace

HorizontalOrVerticalLayoutGroup::ChildSizes
HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform& child, int axis) const {
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    ChildSizes sizes{};
    if (control) {
        LayoutSizes all = LayoutUtility::GetLayoutSizes(child);
        sizes = {all.Min[axis], all.Preferred[axis], all.Flexible[axis]};
    } else {
        // The current size serves as both minimum and preferred, so an uncontrolled child's slot
        // neither shrinks nor stretches between the two.
        float size = Along(child.rect().size(), axis);
        sizes = {size, size, 0};
    }
    // A larger flexible size is kept. This applies to uncontrolled children as well: their slot
    // grows while their own size stays.
    if (forceExpand) {
        sizes.Flexible = std::max(sizes.Flexible, 1.0f);
    }
    return sizes;
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    float combinedPadding = axis == 0 ? padding.horizontal() : padding.vertical();
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
    // True when the axis runs across the line of children: a row (isVertical false) measured on
    // axis 1 takes the largest child instead of the sum.
    bool alongOtherAxis = isVertical != (axis == 1);
    for (auto* child : _rectChildren) {
        ChildSizes s = GetChildSizes(*child, axis);
        if (alongOtherAxis) {
            totalMin = std::max(s.Min + combinedPadding, totalMin);
            totalPreferred = std::max(s.Preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(s.Flexible, totalFlexible);
        } else {
            totalMin += s.Min + spacing;
            totalPreferred += s.Preferred + spacing;
            totalFlexible += s.Flexible;
        }
    }
    // The loop adds spacing after every child, the last included. Three children with spacing 10
    // add 30, and taking one back leaves the two real gaps.
    if (!alongOtherAxis && !_rectChildren.empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    float size = Along(transform()->rect().size(), axis);
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    float alignment = GetAlignmentOnAxis(axis);
    bool alongOtherAxis = isVertical != (axis == 1);
    // Reversing works on a copy, so the order in _rectChildren is untouched for the next pass.
    std::vector<RectTransform*> children = _rectChildren;
    if (reverseArrangement) {
        std::reverse(children.begin(), children.end());
    }

    if (alongOtherAxis) {
        float innerSize = size - (axis == 0 ? padding.horizontal() : padding.vertical());
        for (auto* child : children) {
            ChildSizes s = GetChildSizes(*child, axis);
            // With inner size 80, minimum 20 and preferred 50, a child without flexible size gets
            // 50; with some, in a group of size 100, it gets 80. The minimum wins even when it
            // exceeds the inner size.
            float required =
                std::clamp(innerSize, s.Min, std::max(s.Min, s.Flexible > 0 ? size : s.Preferred));
            float start = GetStartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(*child, axis, start, required);
            } else {
                float offsetInCell = (required - Along(child->rect().size(), axis)) * alignment;
                SetChildAlongAxis(*child, axis, start + offsetInCell);
            }
        }
        return;
    }

    float pos = axis == 0 ? padding.left : padding.top;
    float itemFlexibleMultiplier = 0;
    float surplus = size - GetTotalPreferredSize(axis);
    if (surplus > 0) {
        // With nobody to take the surplus, the children are aligned as one block; otherwise each
        // unit of flexible size gets an equal share.
        if (GetTotalFlexibleSize(axis) == 0) {
            pos = GetStartOffset(axis, GetTotalPreferredSize(axis) -
                                           (axis == 0 ? padding.horizontal() : padding.vertical()));
        } else if (GetTotalFlexibleSize(axis) > 0) {
            itemFlexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
        }
    }
    float minMaxLerp = 0;
    // Tells how far every child moves from minimum to preferred. Totals of 100 and 200 in a size
    // of 150 give 0.5, so a child asking for 20 and 60 gets 40. Equal totals skip the division by
    // zero.
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis)) {
        minMaxLerp =
            std::clamp((size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)),
                       0.0f, 1.0f);
    }
    for (auto* child : children) {
        ChildSizes s = GetChildSizes(*child, axis);
        float childSize = s.Min + (s.Preferred - s.Min) * minMaxLerp + s.Flexible * itemFlexibleMultiplier;
        if (control) {
            SetChildAlongAxis(*child, axis, pos, childSize);
        } else {
            // The child is aligned inside its slot, and the position still advances by the whole
            // slot.
            float offsetInCell = (childSize - Along(child->rect().size(), axis)) * alignment;
            SetChildAlongAxis(*child, axis, pos + offsetInCell);
        }
        pos += childSize + spacing;
    }
}

void HorizontalOrVerticalLayoutGroup::AddToSignature(LayoutHash& signature,
                                                     const std::vector<RectTransform*>& children) const {
    signature.Add(spacing)
        .Add(childForceExpandWidth)
        .Add(childForceExpandHeight)
        .Add(childControlWidth)
        .Add(childControlHeight)
        .Add(reverseArrangement);
    // The sizes the children ask for (a nested group answers with what it found in its last pass).
    for (auto* child : children) {
        LayoutSizes sizes = LayoutUtility::GetLayoutSizes(*child);
        for (int axis = 0; axis < 2; ++axis) {
            signature.Add(sizes.Min[axis]).Add(sizes.Preferred[axis]).Add(sizes.Flexible[axis]);
        }
        // GetChildSizes reads the child's rectangle only on an uncontrolled axis, so it counts
        // here only when there is one.
        if (!childControlWidth || !childControlHeight) {
            signature.Add(child->rect().size());
        }
    }
}

} // namespace engine
