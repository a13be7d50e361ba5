/*
 * Drives one star through two tweens on its own transform: a pop-in begun by Start, then a
 * departure begun by CompleteAsync, which polls the tween once per frame. Configure has to come
 * before Start, because the tween takes its timing from the configured values. CompleteInstant
 * skips the departure and goes straight to counting and destruction.
 */
#include "board/StarBehaviour.h"

#include "engine/async/Await.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/TweenShortcuts.h"

namespace pairpath {

using engine::TweenShortcuts;

void StarBehaviour::Configure(const Setup& setup) {
    _stars = setup.Stars;
    _currenLevel = setup.CurrentLevel;
    _scaleAnimationSpeed = setup.ScaleAnimationSpeed;
    _moveAnimationSpeed = setup.MoveAnimationSpeed;
}

engine::RectTransform& StarBehaviour::rectTransform() {
    if (_rectTransform == nullptr) {
        _rectTransform = transform();
    }
    return *_rectTransform;
}

void StarBehaviour::Start() {
    auto& t = rectTransform();
    // The scale set beforehand is the pop-in's target, so it must be read before it is zeroed.
    const engine::Vector3 scale = t.localScale;
    t.localScale = engine::Vector3::Zero();
    // The callback holds a Ref and checks it, so it does nothing if the star is gone when the
    // tween completes.
    engine::Ref<StarBehaviour> self(this);
    TweenShortcuts::ScaleTo(t, scale, _scaleAnimationSpeed)
        .SetEase(engine::Ease::OutElastic)
        .OnComplete([self] {
            if (auto* star = self.Get()) {
                star->_scaleInCompleted = true;
            }
        });
}

// A star destroyed meanwhile (the board was cleaned) takes the wait with it: the task is the star's.
engine::Task<> StarBehaviour::CompleteAnimationAsync(engine::CancellationToken token) {
    // The flag is set by the tween callback from Start; if it is already set, the task finishes
    // without waiting a frame.
    while (!_scaleInCompleted) {
        co_await engine::NextFrame(token);
    }
}

engine::Task<> StarBehaviour::CompleteAsync(engine::Ref<engine::RectTransform> starTarget,
                                            engine::CancellationToken token) {
    auto& t = rectTransform();
    // Read once, so a level change during the flight cannot mix one mode's animation with the
    // other's counting.
    const bool tutorial = IsTutorial();
    // Without a target the star tweens to where it already is, and is still counted when the tween
    // ends.
    engine::Vector2 target = t.anchoredPosition();
    if (!tutorial && starTarget) {
        const auto& to = *starTarget;
        const engine::Vector2 centre = to.TransformPoint(to.rect().center());
        target = engine::RectTransformUtility::WorldPointToAnchoredPosition(t, centre);
    }
    // Finishes a pop-in that may still be running, so it does not compete with the tutorial's
    // shrink over the scale.
    TweenShortcuts::Complete(t);
    engine::TweenHandle flight =
        tutorial ? TweenShortcuts::ScaleTo(t, 0.0f, _moveAnimationSpeed * 0.4f)
                 : TweenShortcuts::AnchorPosTo(t, target, _moveAnimationSpeed).SetSnapping(true);
    while (flight.IsActive()) {
        co_await engine::NextFrame(token);
    }
    if (!tutorial) {
        AddStar();
    }
    engine::Destroy(gameObject());
}

void StarBehaviour::CompleteInstant() {
    AddStar();
    TweenShortcuts::Kill(rectTransform(), true);
    engine::Destroy(gameObject());
}

void StarBehaviour::AddStar() {
    if (_stars != nullptr) {
        _stars->SetValue(_stars->Value() + 1);
    }
}

} // namespace pairpath
