/*
 * Shared groundwork for layout groups: it finds the participating children, stores the totals
 * reported to the parent, and turns padding and alignment into child positions. While enabled, a
 * group is registered with LayoutRebuilder, which polls LayoutSignature for changes. In a rebuild
 * the horizontal input pass must come first, because it refreshes the child list.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/CachedCast.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

void LayoutGroup::OnEnable() {
    LayoutRebuilder::Register(*this);
}

void LayoutGroup::OnDisable() {
    LayoutRebuilder::Unregister(*this);
    // The parent group may size itself from this one, which has stopped speaking.
    if (auto* parent = gameObject()->parent()) {
        LayoutRebuilder::MarkLayoutForRebuild(parent->transform());
    }
}

std::vector<RectTransform*> LayoutGroup::CollectChildren() const {
    std::vector<RectTransform*> children;
    for (const auto& child : gameObject()->children()) {
        if (!child->activeInHierarchy()) {
            continue;
        }
        bool ignored = false;
        for (const auto& c : child->components()) {
            auto* element = CachedCast::As<LayoutElement>(static_cast<const Component*>(c.get()));
            // One enabled LayoutElement with ignoreLayout set is enough to exclude the child; a
            // disabled one has no say.
            ignored = ignored || (element && element->ignoreLayout && element->isActiveAndEnabled());
        }
        if (!ignored) {
            children.push_back(&child->transform());
        }
    }
    return children;
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
    _rectChildren = CollectChildren();
}

std::uint64_t LayoutGroup::LayoutSignature() const {
    LayoutHash signature;
    signature.Add(transform()->rect().size());
    signature.Add(padding.left).Add(padding.right).Add(padding.top).Add(padding.bottom);
    signature.Add(static_cast<int>(childAlignment));
    // Collected afresh, since the poll runs outside a rebuild, when _rectChildren may be out of
    // date.
    auto children = CollectChildren();
    signature.Add(static_cast<int>(children.size()));
    for (auto* child : children) {
        auto id = child->GetInstanceID();
        // Identity and order both enter the hash, so swapping two siblings or replacing one
        // changes the signature even at an equal count.
        signature.Add(static_cast<std::uint64_t>(id.Slot) << 32 | id.Generation);
    }
    AddToSignature(signature, children);
    return signature.Value();
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    _totalMin[axis] = totalMin;
    _totalPreferred[axis] = totalPreferred;
    _totalFlexible[axis] = totalFlexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    int value = static_cast<int>(childAlignment);
    // Value 5 gives column 2 and row 1, so the alignment is 1 across and 0.5 down.
    int column = value % 3, row = value / 3; // 0, 1, 2: left/top, centre, right/bottom
    return static_cast<float>(axis == 0 ? column : row) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float required = requiredSpaceWithoutPadding + (axis == 0 ? padding.horizontal() : padding.vertical());
    float available = axis == 0 ? transform()->rect().width : transform()->rect().height;
    // Width 100, padding 10 on both sides and content 40 leave a surplus of 40; centred, the
    // offset is 10 + 20 = 30. Content that is too large makes the surplus negative, so centred or
    // right-aligned content starts before the padding edge.
    float surplus = available - required;
    return (axis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
    // Passes the child's present length back in, so only its position changes.
    Vector2 current = child.rect().size();
    float size = axis == 0 ? current.x : current.y;
    SetChildAlongAxis(child, axis, pos, size);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos,
                                        size);
}

} // namespace engine
