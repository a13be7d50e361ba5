/*
 * Starts a limited number of colour pulses on the image beside it, one run for each showing.
 */
#include "play/TimerPulser.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/TweenShortcuts.h"

namespace pairpath {

void TimerPulser::Awake() {
    _image = GetComponent<engine::Image>();
}

void TimerPulser::OnEnable() {
    auto* image = _image.Get();
    if (image == nullptr) {
        return;
    }
    // A pulse stopped midway leaves a mixed colour, so each showing starts again from _end.
    image->color = _end;
    if (_done < MaxPulses) {
        engine::TweenShortcuts::ColorTo(*image, _start, duration)
            .SetLoops(8, engine::LoopType::Yoyo)
            .SetDelay(1);
        // Counted when the pulse starts, so a showing that is hidden early still uses up one of
        // the three.
        ++_done;
    }
}

void TimerPulser::OnDisable() {
    if (auto* image = _image.Get()) {
        engine::TweenShortcuts::Kill(*image);
    }
}

} // namespace pairpath
