#pragma once
// The game's door to the tween library, in the usual static style: `Tweens::To(...)`,
// `Tweens::Kill(target)`, `Tweens::Complete(target)`, `Tweens::IsTweening(target)`. Everything goes to one
// TweenManager that lives for the whole run; the frame loop calls Update once per frame and the engine
// calls TargetDestroyed when an object dies. See TweenManager for the rules.
#include "engine/tween/TweenManager.h"

namespace engine {

class Tweens {
public:
    static TweenManager& Manager();

    static TweenHandle To(std::function<float()> getter, std::function<void(float)> setter, float end,
                          float duration);
    static TweenHandle To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end,
                          float duration);
    static TweenHandle To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                          float duration);
    static TweenHandle To(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                          float duration);
    static TweenHandle ToRotation(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                                  Vector3 end, float duration, RotateMode mode = RotateMode::Fast);
    static TweenHandle ToRotation(std::function<float()> getter, std::function<void(float)> setter, float end,
                                  float duration, RotateMode mode = RotateMode::Fast);
    static TweenHandle Punch(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                             Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
    static TweenHandle Punch(std::function<Vector2()> getter, std::function<void(Vector2)> setter,
                             Vector2 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
    static TweenHandle DelayedCall(float delay, std::function<void()> callback);
    static Sequence NewSequence();

    static void Update(float deltaScaled, float deltaUnscaled);
    static int Kill(TweenTarget target, bool complete = false);
    static int Complete(TweenTarget target);
    static bool IsTweening(TweenTarget target);
    static bool IsPlaying(TweenTarget target);
    static int KillAll(bool complete = false);
    static void TargetDestroyed(TweenTarget target);
    static void SetTweensCapacity(int tweens, int sequences);
    static void SetTimeScale(float scale);
    static void SetDefaultEase(Ease ease);
};

} // namespace engine
