/*
 * Both public fades go through FadeAsync, which differs only in its end values and duration, and
 * which starts a tween on the group's alpha and then waits for it frame by frame. The references
 * it needs come from Configure, with Awake looking up a missing group on the same object. Without
 * a group a fade completes at once and changes nothing.
 */
#include "ui/NotificationElement.h"

#include "engine/async/Await.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/log/Debug.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenShortcuts.h"

namespace pairpath {

void NotificationElement::Configure(const Setup& setup) {
    _text = setup.Text;
    _canvasGroup = setup.CanvasGroup;
    _fadeInTime = setup.FadeInTime;
    _fadeOutTime = setup.FadeOutTime;
}

void NotificationElement::Awake() {
    _rectTransform = &gameObject()->transform();
    // A group that was already configured is kept; the lookup is only the fallback.
    if (!_canvasGroup) {
        _canvasGroup = GetComponent<engine::CanvasGroup>();
    }
}

void NotificationElement::SetMessage(const std::string& message) {
    if (!_text) {
        engine::Debug::LogError("_text not assigned!");
        return;
    }
    _text->text = message;
}

engine::Task<> NotificationElement::AnimateInAsync(engine::CancellationToken token) {
    return FadeAsync(0, 1, _fadeInTime, token);
}

engine::Task<> NotificationElement::AnimateOutAsync(engine::CancellationToken token) {
    return FadeAsync(1, 0, _fadeOutTime, token);
}

engine::Task<> NotificationElement::FadeAsync(float from, float to, float duration,
                                              engine::CancellationToken token) {
    engine::Ref<engine::CanvasGroup> group = _canvasGroup;
    if (!group) {
        co_return;
    }
    const auto target = engine::TweenShortcuts::TargetOf(*group);
    // The old tween has to go before the alpha is set, or it could write over the new start value.
    engine::Tweens::Kill(target);
    group->alpha = from;
    engine::CanvasGroup* raw = group.Get();
    // The tween is filed under the group, so it dies silently with it: the pointer is never read later.
    engine::TweenHandle fade = engine::Tweens::To([raw] { return raw->alpha; },
                                                  [raw](float alpha) { raw->alpha = alpha; }, to, duration)
                                   .SetTarget(target);
    // The loop also ends when the tween is killed from elsewhere, by a newer fade or with its
    // group; the task then completes normally, not as cancelled.
    while (fade.IsActive()) {
        // The token is read once per frame, after the start alpha has been written, so even a
        // token cancelled beforehand leaves the group at `from`.
        if (token.IsCancellationRequested()) {
            fade.Kill();
            throw engine::OperationCanceledException();
        }
        co_await engine::NextFrame();
    }
}

} // namespace pairpath
