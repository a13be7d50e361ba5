/*
 * Swings the rectangle with a punch tween and remembers in _rest where it has to return.
 */
#include "play/ShakeAnimation.h"

#include "engine/core/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/TweenShortcuts.h"

namespace pairpath {

void ShakeAnimation::Restart() {
    engine::Transform& t = *transform();
    // A shake that is cut short leaves the rectangle off its place. It is put back before _rest is
    // read again, otherwise each interrupted shake would move the resting place a little.
    if (!_resting) {
        engine::Tweens::Kill(engine::TweenShortcuts::TargetOf(t));
        t.localPosition = _rest;
    }
    _rest = t.localPosition;
    _resting = false;
    engine::Transform* shaken = &t;
    engine::Tweens::Punch([shaken] { return shaken->localPosition; },
                          [shaken](engine::Vector3 p) { shaken->localPosition = p; }, {Strength, 0, 0},
                          Duration, Vibrato)
        .SetTarget(engine::TweenShortcuts::TargetOf(t))
        .OnComplete([this, shaken] {
            shaken->localPosition = _rest;
            _resting = true;
        });
}

bool ShakeAnimation::IsPlaying() const {
    return !_resting;
}

} // namespace pairpath
