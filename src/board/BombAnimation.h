#pragma once
// The bomb tile's idle animation: the tile rocks back and forth about its centre, for as long as the
// component is enabled and until it is stopped. Configured by the bomb tile's template, as an editor sets
// up a looping tween animation. The tween is filed under this component, so the tile's own scale and
// position tweens (completed and killed by the tile) never touch it.
#include "engine/core/Component.h"
#include "engine/tween/TweenHandle.h"

namespace pairpath {

class BombAnimation : public engine::Component {
public:
    float Angle = 7;         // degrees either side of upright
    float HalfSwing = 0.45f; // seconds from one side to the other

    void OnEnable() override;
    void OnDisable() override;

    // Jumps the animation to its end (a looping one has none, so it keeps its place).
    void Complete();
    // Stops it where it stands; Play starts it again.
    void Kill();
    void Play();
    bool IsPlaying() const;

private:
    engine::TweenHandle _tween;
};

} // namespace pairpath
