#pragma once
// Base of the components that place their children: the padding and alignment every group has, the list
// of children that take part (active, not ignoring layout, in sibling order), and the sizes the group
// reports to its own parent as a layout element. The children list is refreshed at the start of each
// horizontal pass, so a rebuild sees the hierarchy as it is in that frame.
#include "engine/core/Component.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/ILayoutGroup.h"
#include "engine/ui/LayoutHash.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/Text.h" // TextAnchor

#include <vector>

namespace engine {

class LayoutGroup : public Component, public ILayoutElement, public ILayoutGroup {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    void CalculateLayoutInputHorizontal() override;
    float minWidth() const override { return _totalMin[0]; }
    float preferredWidth() const override { return _totalPreferred[0]; }
    float flexibleWidth() const override { return _totalFlexible[0]; }
    float minHeight() const override { return _totalMin[1]; }
    float preferredHeight() const override { return _totalPreferred[1]; }
    float flexibleHeight() const override { return _totalFlexible[1]; }
    int layoutPriority() const override { return 0; }

    std::uint64_t LayoutSignature() const override;
    const std::vector<RectTransform*>& rectChildren() const { return _rectChildren; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    // The children that take part right now (the cached list is only valid inside a rebuild).
    std::vector<RectTransform*> CollectChildren() const;
    // What a derived group adds to the signature: its settings, and child sizes when it reads them.
    virtual void AddToSignature(LayoutHash& signature, const std::vector<RectTransform*>& children) const = 0;

    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    float GetTotalMinSize(int axis) const { return _totalMin[axis]; }
    float GetTotalPreferredSize(int axis) const { return _totalPreferred[axis]; }
    float GetTotalFlexibleSize(int axis) const { return _totalFlexible[axis]; }
    // 0, 0.5 or 1: where the alignment puts content on the axis (0 = left or top).
    float GetAlignmentOnAxis(int axis) const;
    // The inset from the left (axis 0) or top (axis 1) edge that aligns content of the given size.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    // Places a child `pos` from the left or top edge; the size form also sets its length on the axis.
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos);
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);

    std::vector<RectTransform*> _rectChildren;

private:
    float _totalMin[2] = {0, 0};
    float _totalPreferred[2] = {0, 0};
    float _totalFlexible[2] = {0, 0};
};

} // namespace engine
