/*
 * Maps points through the rectangles' local-to-world transforms and their inverses, treating world
 * space and screen pixels as one space. The hit test builds on the screen-to-local conversion, and
 * the centre lookup builds on the point conversion. Everything is worked out from the arguments at
 * the time of the call, so no state is kept.
 */
#include "engine/ui/RectTransformUtility.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"

#include <algorithm>

namespace engine {

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              Vector2& localPoint) {
    Matrix2D world = rect.localToWorldMatrix();
    // On failure localPoint keeps the caller's value, so a caller that ignores the result has to
    // set it beforehand.
    if (!world.IsInvertible()) {
        return false;
    }
    localPoint = world.Inverse().TransformPoint(screenPoint);
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, local)) {
        return false;
    }
    Rect r = rect.rect();
    // Sorts the edges so that a rectangle whose minimum lies above its maximum can still contain
    // points.
    Rect normalized = Rect::MinMax({std::min(r.xMin(), r.xMax()), std::min(r.yMin(), r.yMax())},
                                   {std::max(r.xMin(), r.xMax()), std::max(r.yMin(), r.yMax())});
    return normalized.Contains(local);
}

Vector2 RectTransformUtility::ConvertPoint(const RectTransform& from, Vector2 localPoint,
                                           const RectTransform& to) {
    return to.InverseTransformPoint(from.TransformPoint(localPoint));
}

Vector2 RectTransformUtility::RectCenterIn(const RectTransform& from, const RectTransform& to) {
    return ConvertPoint(from, from.rect().center(), to);
}

Vector2 RectTransformUtility::WorldPointToAnchoredPosition(const RectTransform& target, Vector2 worldPoint) {
    GameObject* parent = target.gameObject()->parent();
    // An object at the root has no parent space, so the world point is used as it is.
    Vector2 inParent = parent ? parent->transform().InverseTransformPoint(worldPoint) : worldPoint;
    return inParent - target.AnchorReference();
}

Rect RectTransformUtility::WorldBounds(const RectTransform& rect) {
    auto corners = rect.GetWorldCorners();
    Vector2 lo = corners[0], hi = corners[0];
    for (const auto& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return Rect::MinMax(lo, hi);
}

} // namespace engine
