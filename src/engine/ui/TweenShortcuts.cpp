/*
 * Turns each shortcut into a getter and setter pair for the tween library and files the resulting
 * tween under its component. Complete, Kill and IsTweening build the same key with TargetOf, which
 * is how they find those tweens again. Positions go through two helpers that treat a RectTransform
 * differently from a plain Transform.
 */
#include "engine/ui/TweenShortcuts.h"

#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine {

namespace {

// A RectTransform keeps its anchored position as the truth; writing through it keeps the geometry right.
Vector3 ReadLocalPosition(Transform& transform) {
    if (auto* rect = dynamic_cast<RectTransform*>(&transform)) {
        return rect->EffectiveLocalPosition();
    }
    return transform.localPosition;
}

void WriteLocalPosition(Transform& transform, Vector3 position) {
    // Has to branch the same way as ReadLocalPosition, or a tween would read one value and write
    // another.
    if (auto* rect = dynamic_cast<RectTransform*>(&transform)) {
        rect->SetLocalPosition(position);
    } else {
        transform.localPosition = position;
    }
}

} // namespace

TweenHandle TweenShortcuts::LocalMoveTo(Transform& transform, Vector3 end, float duration) {
    // The lambdas copy this pointer, so the Transform must stay at its address while the tween can
    // run.
    Transform* t = &transform;
    return Tweens::To([t] { return ReadLocalPosition(*t); }, [t](Vector3 v) { WriteLocalPosition(*t, v); },
                      end, duration)
        .SetTarget(TargetOf(transform));
}

TweenHandle TweenShortcuts::ScaleTo(Transform& transform, Vector3 end, float duration) {
    Transform* t = &transform;
    return Tweens::To([t] { return t->localScale; }, [t](Vector3 v) { t->localScale = v; }, end, duration)
        .SetTarget(TargetOf(transform));
}

TweenHandle TweenShortcuts::ScaleTo(Transform& transform, float end, float duration) {
    // Scales z as well: 1.5 becomes {1.5, 1.5, 1.5}.
    return ScaleTo(transform, Vector3{end, end, end}, duration);
}

TweenHandle TweenShortcuts::LocalRotateTo(Transform& transform, Vector3 end, float duration) {
    Transform* t = &transform;
    // ToRotation instead of To, because a plain blend from 350 to 10 degrees would turn back
    // through 340 degrees, while the shortest way is 20.
    return Tweens::ToRotation([t] { return t->localEulerAngles; },
                              [t](Vector3 v) { t->localEulerAngles = v; }, end, duration)
        .SetTarget(TargetOf(transform));
}

TweenHandle TweenShortcuts::AnchorPosTo(RectTransform& rect, Vector2 end, float duration) {
    RectTransform* r = &rect;
    // The end value is an anchored position, not the local position that LocalMoveTo takes. The
    // key is the Component base, so tweens started on the same object through a Transform
    // reference share it.
    return Tweens::To([r] { return r->anchoredPosition(); }, [r](Vector2 v) { r->SetAnchoredPosition(v); },
                      end, duration)
        .SetTarget(TargetOf(rect));
}

TweenHandle TweenShortcuts::ColorTo(Graphic& graphic, Color end, float duration) {
    Graphic* g = &graphic;
    // Replaces the whole colour, so end must carry the alpha the graphic should finish with.
    return Tweens::To([g] { return g->color; }, [g](Color c) { g->color = c; }, end, duration)
        .SetTarget(TargetOf(graphic));
}

TweenHandle TweenShortcuts::FadeTo(Graphic& graphic, float alpha, float duration) {
    Graphic* g = &graphic;
    return Tweens::To([g] { return g->alpha(); }, [g](float a) { g->SetAlpha(a); }, alpha, duration)
        .SetTarget(TargetOf(graphic));
}

TweenHandle TweenShortcuts::FillAmountTo(Image& image, float end, float duration) {
    Image* i = &image;
    return Tweens::To([i] { return i->fillAmount; }, [i](float f) { i->fillAmount = f; }, end, duration)
        .SetTarget(TargetOf(image));
}

int TweenShortcuts::Complete(const Component& component) {
    return Tweens::Complete(TargetOf(component));
}

int TweenShortcuts::Kill(const Component& component, bool complete) {
    // The key is one component, not its object: killing a Graphic's tweens leaves those filed
    // under its transform running.
    return Tweens::Kill(TargetOf(component), complete);
}

bool TweenShortcuts::IsTweening(const Component& component) {
    return Tweens::IsTweening(TargetOf(component));
}

} // namespace engine
