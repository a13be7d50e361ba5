#pragma once
// The level-end screen's show: a second after the screen appears, the result bar fills up to the level's
// progress (RewardScale) while its loop sounds, a mark sits on the bar at every star reward, a star figure
// flies out of every mark the bar passes and lands with a sound that rises with each star, the screen's
// buttons pop in one after another, and at the full fill time a cheer plays and Animated is raised.
// Timeline from the fill's start: the bar fills for progress × FillDuration; a star leaves its mark when
// the bar reaches it and sounds 0.5 s later; Animated comes at FillDuration; button i pops in from
// 1 + 0.3 × i seconds. A level without a reward list shows no fill and never raises Animated.
// Invariant: star figure i is used by at most one flight; the figures in use are 0 .. CurrentStarIndex-1.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "play/RewardScale.h"

#include <vector>

namespace engine {
class AudioSource;
class GameObject;
class Image;
class RectTransform;
} // namespace engine

namespace pairpath {

class DisplayRewardBehaviour : public engine::Component {
public:
    static constexpr float DefaultFillDuration = 4;
    static constexpr float StartDelay = 1;
    static constexpr float StarFlightSeconds = 0.5f;

    struct Setup {
        RewardScale Scale;
        float FillDuration = DefaultFillDuration;
        engine::Ref<engine::AudioSource> AudioFill, AudioStar, AudioCheer;
        engine::Ref<engine::Image> FillImage;               // filled horizontally: its fill is the progress
        engine::Ref<engine::RectTransform> FillShine;       // its right anchor follows the fill
        engine::Ref<engine::RectTransform> FillElementSize; // its width is the length of the scale
        engine::Ref<engine::RectTransform> FillElementParent;
        engine::Prefab StarMarkTemplate;
        std::vector<engine::Ref<engine::GameObject>> StarsObjects; // one per star mark, in scale order
    };
    void Configure(Setup setup);

    engine::Event<> Animated;

    void GameCompleted();
    // Places a mark made from the template at `percent` of the scale, under FillElementParent.
    engine::GameObject* CreateElement(const engine::Prefab& elementTemplate, float percent);
    int CurrentStarIndex() const { return _currentStarIndex; }
    float FillDuration() const { return _fillDuration; }

    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine ShowAfterDelay();
    engine::Routine StarAnimation(engine::Ref<engine::GameObject> mark, float delay, int index);
    engine::Routine FillComplete(float delay);
    void StartFill(float progress);
    void PopInButtons();

    RewardScale _scale;
    float _fillDuration = DefaultFillDuration;
    engine::Ref<engine::AudioSource> _audioFill, _audioStar, _audioCheer;
    engine::Ref<engine::Image> _fillImage;
    engine::Ref<engine::RectTransform> _fillShine;
    engine::Ref<engine::RectTransform> _fillElementSize;
    engine::Ref<engine::RectTransform> _fillElementParent;
    engine::Prefab _starMarkTemplate;
    std::vector<engine::Ref<engine::GameObject>> _starsObjects;
    int _currentStarIndex = 0;
};

} // namespace pairpath
