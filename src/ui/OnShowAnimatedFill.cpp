/*
 * OnEnable resets the pose and starts two endless tweens, one on the rotation and one on the
 * image's fill, and OnDisable kills both by their targets. Since they never finish by themselves,
 * that kill is what ends them. Without an image only the rotation runs.
 */
#include "ui/OnShowAnimatedFill.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/TweenShortcuts.h"

namespace pairpath {

using engine::TweenShortcuts;

void OnShowAnimatedFill::Awake() {
    _transform = transform();
}

void OnShowAnimatedFill::OnEnable() {
    auto* own = _transform.Get();
    auto* image = _image.Get();
    if (!own || !gameObject()->activeInHierarchy()) {
        return;
    }
    own->localEulerAngles = {};
    // Restart jumps from -360 back to 0, which is the same orientation, so the turn shows no seam.
    engine::Tweens::ToRotation([own] { return own->localEulerAngles; },
                               [own](engine::Vector3 v) { own->localEulerAngles = v; }, {0, 0, -360},
                               _rotationDuration, engine::RotateMode::FastBeyond360)
        .SetTarget(TweenShortcuts::TargetOf(*own))
        .SetLoops(-1, engine::LoopType::Restart);
    if (image) {
        image->fillAmount = 0;
        // Yoyo plays every second pass backwards: with the default 1 second per pass, emptying and
        // refilling takes 2 seconds, as long as one default turn.
        TweenShortcuts::FillAmountTo(*image, 1, _fillDuration).SetLoops(-1, engine::LoopType::Yoyo);
    }
}

void OnShowAnimatedFill::OnDisable() {
    if (auto* own = _transform.Get()) {
        TweenShortcuts::Kill(*own);
    }
    if (auto* image = _image.Get()) {
        TweenShortcuts::Kill(*image);
    }
}

} // namespace pairpath
