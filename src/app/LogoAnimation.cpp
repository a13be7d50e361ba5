/*
 * Fades and scales the logo up by the frame clock, then tells the loader once.
 */
#include "app/LogoAnimation.h"

#include "engine/async/Time.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/CanvasGroup.h"
#include "services/Loader.h"

#include <algorithm>

namespace pairpath {

void LogoAnimation::Update() {
    if (_finished) {
        return;
    }
    _elapsed += engine::Time::deltaTime();
    float shown = FadeInSeconds > 0 ? std::min(_elapsed / FadeInSeconds, 1.0f) : 1.0f;
    // Fast at first, then slowing: halfway through the fade shown is 0.5, eased 0.75 and the scale
    // 0.95.
    float eased = 1 - (1 - shown) * (1 - shown);
    if (auto* group = GetComponent<engine::CanvasGroup>()) {
        group->alpha = eased;
    }
    float scale = 0.8f + 0.2f * eased;
    transform()->localScale = {scale, scale, 1};
    if (_elapsed >= FadeInSeconds + HoldSeconds) {
        // Set before the call, so the animation ends even when the loader is gone.
        _finished = true;
        if (auto* loader = Target.Get()) {
            loader->EndOfLogo();
        }
    }
}

} // namespace pairpath
