/*
 * An endless yoyo tween on the z angle rocks the object, tied to enabling and disabling through
 * one handle.
 */
#include "board/BombAnimation.h"

#include "engine/core/RectTransform.h"
#include "engine/tween/Tweens.h"

namespace pairpath {

void BombAnimation::OnEnable() {
    Play();
}

void BombAnimation::OnDisable() {
    Kill();
}

void BombAnimation::Play() {
    // A second tween would overwrite the handle, leaving the first running out of Kill's reach.
    if (_tween.IsActive()) {
        return;
    }
    auto* t = transform();
    // Starting at -Angle makes the swing symmetric: -7 to 7 degrees and back.
    t->localEulerAngles.z = -Angle;
    _tween = engine::Tweens::ToRotation([t] { return t->localEulerAngles.z; },
                                        [t](float z) { t->localEulerAngles.z = z; }, Angle, HalfSwing)
                 .SetEase(engine::Ease::InOutSine)
                 .SetLoops(-1, engine::LoopType::Yoyo)
                 .SetTarget(static_cast<const engine::Component*>(this));
}

void BombAnimation::Complete() {
    _tween.Complete();
}

void BombAnimation::Kill() {
    _tween.Kill();
}

bool BombAnimation::IsPlaying() const {
    return _tween.IsPlaying();
}

} // namespace pairpath
