#pragma once
// Tweens of the common component values, built on the tween library's generic To(getter, setter) form:
// transforms (local position, scale, Euler angles, anchored position) and graphics (colour, alpha, image
// fill). Every tween is filed under the component it animates (TargetOf), so "the object's running
// tweens" can be completed or killed by that component, and the engine silences them when it is destroyed.
// The getters and setters hold the component's address; that is safe because a destroyed target's tweens
// never run again.
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

class Component;
class Graphic;
class Image;
class RectTransform;
class Transform;

class TweenShortcuts {
public:
    // The key a component's tweens are filed under.
    static TweenTarget TargetOf(const Component& component) {
        return static_cast<const Component*>(&component);
    }

    static TweenHandle LocalMoveTo(Transform& transform, Vector3 end, float duration);
    static TweenHandle ScaleTo(Transform& transform, Vector3 end, float duration);
    static TweenHandle ScaleTo(Transform& transform, float end, float duration);
    // Euler angles in degrees, each the shortest way round.
    static TweenHandle LocalRotateTo(Transform& transform, Vector3 end, float duration);
    static TweenHandle AnchorPosTo(RectTransform& rect, Vector2 end, float duration);

    static TweenHandle ColorTo(Graphic& graphic, Color end, float duration);
    static TweenHandle FadeTo(Graphic& graphic, float alpha, float duration);
    static TweenHandle FillAmountTo(Image& image, float end, float duration);

    // Jumps the component's tweens to their end (callbacks run); how many there were.
    static int Complete(const Component& component);
    // Stops them where they stand, or at their end with `complete`.
    static int Kill(const Component& component, bool complete = false);
    static bool IsTweening(const Component& component);
};

} // namespace engine
