/*
 * Tweens the element between two places as the board's events arrive: Start remembers the authored
 * position and subscribes, a started game puts the element at startFrom and slides it to origin,
 * and a completed one slides it back. MoveRestingPlace shifts both places by one offset, using
 * _slideEnd to know where a running slide was headed.
 */
#include "ui/AnimateAnchoredPosition.h"

#include "engine/core/GameObject.h"
#include "engine/ui/TweenShortcuts.h"

namespace pairpath {

using engine::TweenShortcuts;

void AnimateAnchoredPosition::Start() {
    rt = transform();
    origin = rt->anchoredPosition();
    if (!bb) {
        bb = GetComponentInParent<BoardBehaviour>();
    }
    if (auto* board = bb.Get()) {
        board->GameStarted.Add(this, &AnimateAnchoredPosition::AnimateStarted);
        board->GameCompleted.Add(this, &AnimateAnchoredPosition::AnimateCompleted);
        _listening = true;
    }
}

void AnimateAnchoredPosition::OnDestroy() {
    if (auto* own = rt.Get()) {
        TweenShortcuts::Kill(*own);
    }
    if (auto* board = bb.Get(); board && _listening) {
        board->GameStarted.Remove(this, &AnimateAnchoredPosition::AnimateStarted);
        board->GameCompleted.Remove(this, &AnimateAnchoredPosition::AnimateCompleted);
    }
}

void AnimateAnchoredPosition::SlideTo(engine::Vector2 end) {
    if (!enabled()) {
        return;
    }
    _slideEnd = end;
    _slide = TweenShortcuts::AnchorPosTo(*rt, end, duration).SetDelay(delay).SetEase(ease);
}

void AnimateAnchoredPosition::MoveRestingPlace(engine::Vector2 place) {
    auto& own = *transform();
    // Before Start the element rests where it is; Start takes the moved place as its resting place.
    const engine::Vector2 offset = place - (rt ? origin : own.anchoredPosition());
    // With origin (0, 100), startFrom (0, 300) and a new place of (0, 140), the offset is (0, 40)
    // and startFrom becomes (0, 340).
    origin += offset;
    startFrom += offset;
    if (_slide.IsActive()) {
        TweenShortcuts::Kill(own);
        own.SetAnchoredPosition(_slideEnd + offset);
    } else {
        own.SetAnchoredPosition(own.anchoredPosition() + offset);
    }
    _slideEnd += offset;
}

void AnimateAnchoredPosition::AnimateStarted() {
    if (auto* own = rt.Get()) {
        own->SetAnchoredPosition(startFrom);
        SlideTo(origin);
    }
}

void AnimateAnchoredPosition::AnimateCompleted() {
    if (auto* own = rt.Get()) {
        // The slide out starts from wherever the killed slide left the element; a disabled
        // component stays there.
        TweenShortcuts::Kill(*own);
        SlideTo(startFrom);
    }
}

} // namespace pairpath
