#pragma once
// The shared half of the horizontal and vertical layout groups: children in a row (or column) with
// spacing between them. Along the main axis children get their min size, then grow towards their
// preferred size as room allows, then share what is left by their flexible sizes; across it each child
// fills the inner height (or width) within its min and preferred size. A child whose size the group does
// not control keeps its size and is only placed.
#include "engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool reverseArrangement = false;

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);
    void AddToSignature(LayoutHash& signature, const std::vector<RectTransform*>& children) const override;

private:
    struct ChildSizes {
        float Min, Preferred, Flexible;
    };
    ChildSizes GetChildSizes(const RectTransform& child, int axis) const;
};

} // namespace engine
