#pragma once
// Slides a bar of the level screen in from off screen when a level starts and out again when it is won,
// following the board controller it sits under. The resting place is where the element was authored.
// A disabled component still parks the element off screen at a level's start but slides nothing.
// When the screen is laid out anew (the window turned from portrait to landscape), the resting place
// moves, and the place off screen and the element itself move along with it.
#include "board/BoardBehaviour.h"
#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"

namespace pairpath {

class AnimateAnchoredPosition : public engine::Component {
public:
    engine::Vector2 startFrom; // the anchored position off screen
    float duration = 0.3f;
    float delay = 0;
    engine::Ease ease = engine::Ease::OutCubic;
    // The board controller to follow; found among the ancestors when not set.
    engine::Ref<BoardBehaviour> bb;

    void Start() override;
    void OnDestroy() override;

    void AnimateStarted();
    void AnimateCompleted();
    // A slide under way ends at once, at its end moved along.
    void MoveRestingPlace(engine::Vector2 place);

    engine::Vector2 Origin() const { return origin; }

private:
    void SlideTo(engine::Vector2 end);

    engine::Ref<engine::RectTransform> rt;
    engine::Vector2 origin;
    engine::TweenHandle _slide;
    engine::Vector2 _slideEnd;
    bool _listening = false;
};

} // namespace pairpath
