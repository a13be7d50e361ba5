#pragma once
// Conversions between the screen and UI rectangles, and between two rectangles' spaces. Screen points are
// pixels of the drawable area with the origin at the lower-left corner and y up, the same space a Canvas
// maps its world into (so no camera is involved).
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

class RectTransform;

class RectTransformUtility {
public:
    // The screen point in `rect`'s local space (relative to its pivot). False when the rectangle has been
    // squashed to nothing (a zero scale) and no point maps back.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                   Vector2& localPoint);
    // True when the screen point lies inside the rectangle as drawn (turns and scales included).
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint);
    // A point of `from`'s local space expressed in `to`'s local space.
    static Vector2 ConvertPoint(const RectTransform& from, Vector2 localPoint, const RectTransform& to);
    // The centre of `from`'s rectangle expressed in `to`'s local space.
    static Vector2 RectCenterIn(const RectTransform& from, const RectTransform& to);
    // The anchored position that puts `target`'s pivot on the given world point (its parent and anchors
    // as they are now).
    static Vector2 WorldPointToAnchoredPosition(const RectTransform& target, Vector2 worldPoint);
    // The smallest screen-aligned rectangle around the rectangle's world corners.
    static Rect WorldBounds(const RectTransform& rect);
};

} // namespace engine
