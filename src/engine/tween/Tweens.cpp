/*
 * Forwards static calls to one lazily created TweenManager and ties it to the running engine. Each
 * forwarder goes through Manager(), which checks that tie first, so the first tween call under a
 * new engine is what gets tweens advanced there. From then on the registered callbacks drive the
 * manager. With no engine running, calls still reach it, but time moves only through direct Update
 * calls.
 */
#include "engine/tween/Tweens.h"

#include "engine/async/Time.h"
#include "engine/core/Engine.h"

namespace engine {
namespace {

// The manager joins the running engine's frame loop the first time it is used under that engine: it
// updates in the tween phase, forgets the tweens of destroyed components, and drops every tween when
// the engine ends, so the next engine starts without any.
void JoinFrameLoop(TweenManager& manager) {
    // Serial of the engine that already holds the callbacks. Without it every tween call would
    // register Update again and tweens would advance several times a frame. With serial 1 joined,
    // further calls return early; once the serial is 2, the three callbacks are registered again,
    // on the new engine.
    static std::uint64_t joined = 0;
    auto serial = Engine::CurrentSerial();
    if (serial == 0 || serial == joined) {
        return;
    }
    joined = serial;
    auto& engine = Engine::Current();
    engine.AddPhaseCallback(FramePhase::Tweens,
                            [&manager] { manager.Update(Time::deltaTime(), Time::unscaledDeltaTime()); });
    // The key is the component's address as a Component*, so only tweens filed under that same
    // address are found here.
    engine.AddDestroyCallback([&manager](Component* c) { manager.TargetDestroyed(c); });
    // The default argument leaves `complete` false, so tweens stop where they are instead of
    // jumping to their ends.
    engine.AddShutdownCallback([&manager] { manager.KillAll(); });
}

} // namespace

TweenManager& Tweens::Manager() {
    // Never destroyed: objects torn down at exit may still report themselves destroyed.
    static TweenManager* manager = new TweenManager();
    // Checked on every access, because the manager outlives engines and a later engine needs its
    // own callbacks.
    JoinFrameLoop(*manager);
    return *manager;
}

TweenHandle Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float end,
                       float duration) {
    return Manager().To(std::move(getter), std::move(setter), end, duration);
}

TweenHandle Tweens::To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end,
                       float duration) {
    return Manager().To(std::move(getter), std::move(setter), end, duration);
}

TweenHandle Tweens::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                       float duration) {
    return Manager().To(std::move(getter), std::move(setter), end, duration);
}

TweenHandle Tweens::To(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                       float duration) {
    return Manager().To(std::move(getter), std::move(setter), end, duration);
}

TweenHandle Tweens::ToRotation(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                               Vector3 end, float duration, RotateMode mode) {
    return Manager().ToRotation(std::move(getter), std::move(setter), end, duration, mode);
}

TweenHandle Tweens::ToRotation(std::function<float()> getter, std::function<void(float)> setter, float end,
                               float duration, RotateMode mode) {
    return Manager().ToRotation(std::move(getter), std::move(setter), end, duration, mode);
}

TweenHandle Tweens::Punch(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 punch,
                          float duration, int vibrato, float elasticity) {
    return Manager().Punch(std::move(getter), std::move(setter), punch, duration, vibrato, elasticity);
}

TweenHandle Tweens::Punch(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 punch,
                          float duration, int vibrato, float elasticity) {
    return Manager().Punch(std::move(getter), std::move(setter), punch, duration, vibrato, elasticity);
}

TweenHandle Tweens::DelayedCall(float delay, std::function<void()> callback) {
    return Manager().DelayedCall(delay, std::move(callback));
}

Sequence Tweens::NewSequence() {
    return Manager().NewSequence();
}
// Under a joined engine the tween phase already advances the manager once a frame; a further call
// here in that frame adds its deltas on top.
void Tweens::Update(float deltaScaled, float deltaUnscaled) {
    Manager().Update(deltaScaled, deltaUnscaled);
}
int Tweens::Kill(TweenTarget target, bool complete) {
    return Manager().Kill(target, complete);
}
int Tweens::Complete(TweenTarget target) {
    return Manager().Complete(target);
}
bool Tweens::IsTweening(TweenTarget target) {
    return Manager().IsTweening(target);
}
bool Tweens::IsPlaying(TweenTarget target) {
    return Manager().IsPlaying(target);
}
int Tweens::KillAll(bool complete) {
    return Manager().KillAll(complete);
}
void Tweens::TargetDestroyed(TweenTarget target) {
    Manager().TargetDestroyed(target);
}
void Tweens::SetTweensCapacity(int tweens, int sequences) {
    Manager().SetTweensCapacity(tweens, sequences);
}
void Tweens::SetTimeScale(float scale) {
    Manager().SetTimeScale(scale);
}
void Tweens::SetDefaultEase(Ease ease) {
    Manager().SetDefaultEase(ease);
}

} // namespace engine
