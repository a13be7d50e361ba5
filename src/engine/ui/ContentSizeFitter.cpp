/*
 * Resizes a rectangle to its content's layout size, separately per axis, and supplies a hash of
 * the inputs to that fitting. It is registered with the LayoutRebuilder from OnEnable to
 * OnDisable.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/RectTransform.h"
#include "engine/ui/LayoutHash.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"

namespace engine {

void ContentSizeFitter::OnEnable() {
    LayoutRebuilder::Register(*this);
}

void ContentSizeFitter::OnDisable() {
    LayoutRebuilder::Unregister(*this);
}

void ContentSizeFitter::HandleSelfFittingAlongAxis(int axis) {
    FitMode fit = axis == 0 ? horizontalFit : verticalFit;
    if (fit == FitMode::Unconstrained) {
        // Returning before any size is read leaves an unconstrained axis to whatever else sets it.
        return;
    }
    RectTransform& rect = *transform();
    float size = fit == FitMode::MinSize ? LayoutUtility::GetMinSize(rect, axis)
                                         : LayoutUtility::GetPreferredSize(rect, axis);
    rect.SetSizeWithCurrentAnchors(
        axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

// Covers what the fitting reads plus the present sizes of the rectangle and its parent, so a
// resize from elsewhere shows up as well as changed content. A new input to the fitting must be
// added here too, or its changes go unnoticed.
std::uint64_t ContentSizeFitter::LayoutSignature() const {
    LayoutHash signature;
    signature.Add(static_cast<int>(horizontalFit)).Add(static_cast<int>(verticalFit));
    const RectTransform& rect = *transform();
    signature.Add(rect.rect().size()).Add(rect.parentRect().size());
    LayoutSizes sizes = LayoutUtility::GetLayoutSizes(rect);
    for (int axis = 0; axis < 2; ++axis) {
        signature.Add(sizes.Min[axis]).Add(sizes.Preferred[axis]);
    }
    return signature.Value();
}

} // namespace engine
