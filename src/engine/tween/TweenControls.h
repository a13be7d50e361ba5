#pragma once
// What every tween handle can do, for tweeners (TweenHandle) and sequences (Sequence) alike: settings that
// chain (`.SetEase(Ease::InQuad).SetLoops(4, LoopType::Yoyo)`), callbacks, queries and control. A handle
// is an index and a generation into its manager's pool: once the tween is killed or has finished, every
// query answers "not active" and every setting or control is ignored, so a handle kept for later (the
// hint pulse, the fade that a cancellation stops) is always safe to use. The manager must outlive it.
// Tweens nested in a sequence are controlled through the sequence: Kill, Complete, Pause and Play on them
// are refused with a warning.
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"

#include <cstdint>
#include <functional>

namespace engine {

class Tween;
class TweenManager;

template <class Self> class TweenControls {
public:
    // Alive: neither killed nor finished.
    bool IsActive() const;
    // Alive and not paused (waiting out its delay counts as playing).
    bool IsPlaying() const;
    // One loop's duration, or all loops (infinite for endless loops); the delay is not included.
    float Duration(bool includeLoops = true) const;
    // Time played since the delay ended.
    float Elapsed(bool includeLoops = true) const;
    int CompletedLoops() const;
    TweenTarget Target() const;

    // With the ease's usual shape (overshoot 1.70158, elastic amplitude 1 and period 0.3).
    Self& SetEase(Ease ease);
    // The overshoot of the Back eases, the amplitude of the Elastic ones.
    Self& SetEase(Ease ease, float overshootOrAmplitude);
    // Elastic eases: amplitude and period (a fraction of the duration; 0 for the usual one).
    Self& SetEase(Ease ease, float amplitude, float period);
    Self& SetEase(EaseFunction ease);
    // The curve's keys span the tween: its first key time is the start, its last key time the end.
    Self& SetEase(const AnimationCurve& curve);
    // Seconds to wait before playing; the start value is read when it is over.
    Self& SetDelay(float seconds);
    // Loops in all (1 plays once), -1 for endless.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart);
    Self& SetTarget(TweenTarget target);
    // True: advanced by the frame's unscaled time, so it keeps playing while the game's time is slowed
    // or stopped.
    Self& SetUpdate(bool ignoreTimeScale);
    Self& SetTimeScale(float scale);

    Self& OnStart(std::function<void()> callback);
    Self& OnUpdate(std::function<void()> callback);
    // After each loop, the last one included.
    Self& OnStepComplete(std::function<void()> callback);
    Self& OnComplete(std::function<void()> callback);
    // When the tween dies: killed, or finished (after OnComplete); not when its target was destroyed.
    Self& OnKill(std::function<void()> callback);

    // Stops where it stands (OnKill runs); with `complete`, jumps to the end first (OnComplete runs).
    void Kill(bool complete = false);
    // Jumps to the end, callbacks run, and the tween dies. Endless tweens have no end: nothing happens.
    bool Complete();
    void Pause();
    void Play();

    bool operator==(const TweenControls& other) const = default;

protected:
    TweenControls() = default;
    TweenControls(TweenManager* manager, std::uint32_t index, std::uint32_t generation)
        : _manager(manager), _index(index), _generation(generation) {}
    Tween* Resolve() const;
    Self& Me() { return static_cast<Self&>(*this); }

    TweenManager* _manager = nullptr;
    std::uint32_t _index = 0;
    std::uint32_t _generation = 0;

    friend class TweenManager;
};

} // namespace engine
