/*
 * Plays the result sequence after a level. Start hides the star figures and waits; GameCompleted
 * then reads the level's rewards through the scale and sets off the fill, one flight for each star
 * reached, the closing effects and the buttons. These parts run side by side as tweens and
 * coroutines, kept in step by delays worked out from the same fill duration. The star index deals
 * out the figures in reward order, and OnDestroy stops what may still be running on them.
 */
#include "play/DisplayRewardBehaviour.h"

#include "board/NotImplementedException.h"
#include "engine/async/Await.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TweenShortcuts.h"
#include "engine/ui/UIParticleSystem.h"
#include "framework/saving/ServiceContainer.h"
#include "levels/GameData.h"

namespace pairpath {

namespace {

using engine::TweenShortcuts;

// Serves both as the length of one pop and as the gap between neighbours, so a button starts as
// the one before it finishes.
constexpr float ButtonPopSeconds = 0.3f;
constexpr float StarMarkScale = 0.5f;
constexpr float StarPulseScale = 1.1f;
constexpr float FlashSeconds = 0.5f;

} // namespace

void DisplayRewardBehaviour::Configure(Setup setup) {
    _scale = setup.Scale;
    _fillDuration = setup.FillDuration;
    _audioFill = setup.AudioFill;
    _audioStar = setup.AudioStar;
    _audioCheer = setup.AudioCheer;
    _fillImage = setup.FillImage;
    _fillShine = setup.FillShine;
    _fillElementSize = setup.FillElementSize;
    _fillElementParent = setup.FillElementParent;
    _starMarkTemplate = std::move(setup.StarMarkTemplate);
    _starsObjects = std::move(setup.StarsObjects);
}

void DisplayRewardBehaviour::Start() {
    for (auto& star : _starsObjects) {
        if (auto* figure = star.Get()) {
            figure->SetActive(false);
        }
    }
    _currentStarIndex = 0;
    StartCoroutine(ShowAfterDelay());
}

engine::Routine DisplayRewardBehaviour::ShowAfterDelay() {
    co_await engine::WaitForSeconds(StartDelay);
    GameCompleted();
}

void DisplayRewardBehaviour::GameCompleted() {
    auto* gameData = Framework::Utility::ServiceContainer::Instance().GetService<GameData>();
    const DifficultyData* difficulty = gameData ? _scale.FindRewards(*gameData) : nullptr;
    // Leaving here also skips PopInButtons, so the buttons keep the scale they have in the scene.
    if (!difficulty) {
        return;
    }
    const float progress = _scale.Progress();
    StartFill(progress);
    for (const RewardData& reward : difficulty->Rewards) {
        const float percent = RewardScale::Percent(reward);
        switch (reward.Type) {
        case RewardType::Star: {
            // Every star reward gets its mark, including those the bar will not reach.
            engine::Ref<engine::GameObject> mark = CreateElement(_starMarkTemplate, percent);
            // The comparison is strict: a mark exactly at the progress sends out no star.
            if (percent < progress) {
                // The fill is linear, so it reaches a mark after that fraction of the full
                // duration: with 4 s, a mark at 0.5 is passed at 2 s, whatever the final progress.
                // The index is handed over by value before it is raised, which gives each flight
                // its own figure.
                StartCoroutine(StarAnimation(mark, _fillDuration * percent, _currentStarIndex));
                ++_currentStarIndex;
            }
            break;
        }
        // Aids given at the level end have no mark of their own on the bar.
        case RewardType::Hint:
        case RewardType::Shuffle:
        case RewardType::Diffuse:
            break;
        // A new reward type needs a case above even if it shows nothing; otherwise it throws here,
        // before the closing effects and the buttons are started.
        default:
            throw NotImplementedException();
        }
    }
    // Waits for the full duration, not for the fill: at progress 0.5 and 4 s the bar stops at 2 s
    // and the cheer still comes at 4 s.
    StartCoroutine(FillComplete(_fillDuration));
    PopInButtons();
}

void DisplayRewardBehaviour::StartFill(float progress) {
    if (auto* fill = _audioFill.Get()) {
        fill->Play();
    }
    // Time shrinks with progress, so the bar moves at one speed for every result: 0.75 of 4 s
    // takes 3 s. The star delays rely on this speed, and on the linear easing of both tweens.
    const float seconds = progress * _fillDuration;
    if (auto* shine = _fillShine.Get()) {
        shine->anchorMax = {0, 1};
        engine::Tweens::To([shine] { return shine->anchorMax; },
                           [shine](engine::Vector2 v) { shine->anchorMax = v; }, engine::Vector2{progress, 1},
                           seconds)
            .SetEase(engine::Ease::Linear)
            .SetTarget(TweenShortcuts::TargetOf(*shine));
    }
    if (auto* image = _fillImage.Get()) {
        image->fillAmount = 0;
        // The callback holds its own reference instead of this component, and looks the source up
        // again when the fill ends.
        engine::Ref<engine::AudioSource> audio = _audioFill;
        TweenShortcuts::FillAmountTo(*image, progress, seconds)
            .SetEase(engine::Ease::Linear)
            .OnComplete([audio] {
                if (auto* source = audio.Get()) {
                    source->Stop();
                }
            });
    }
}

void DisplayRewardBehaviour::PopInButtons() {
    auto* canvas = GetComponentInParent<engine::Canvas>();
    if (!canvas) {
        return;
    }
    std::vector<engine::Button*> buttons;
    canvas->gameObject()->GetComponentsInChildren<engine::Button>(buttons, false);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        auto& t = *buttons[i]->transform();
        // Set to zero at once, not when the delay is over, so that a waiting button does not show
        // at full size first. Buttons pop in the order in which the search returned them.
        t.localScale = engine::Vector3::Zero();
        TweenShortcuts::ScaleTo(t, 1.0f, ButtonPopSeconds)
            .SetDelay(1 + ButtonPopSeconds * static_cast<float>(i))
            .SetEase(engine::Ease::OutElastic, 0.2f, 0);
    }
}

engine::GameObject* DisplayRewardBehaviour::CreateElement(const engine::Prefab& elementTemplate,
                                                          float percent) {
    // Without a size object, this component's own object gives the length of the scale.
    engine::GameObject* sizeObject = _fillElementSize ? _fillElementSize->gameObject() : gameObject();
    const float width = sizeObject->transform().rect().width;
    engine::GameObject* element = engine::Instantiate(elementTemplate, sizeObject);
    auto& t = element->transform();
    t.SetLocalPosition(engine::Vector3::Zero());
    t.localScale = engine::Vector3::One();
    // A width of 400 and a percent of 0.25 put the element 100 from its anchor. The offset is in
    // the size object's units, so it is set before the element moves to another parent.
    t.SetAnchoredPosition({width * percent, 0});
    if (auto* parent = _fillElementParent.Get()) {
        t.SetParent(parent, true);
    }
    return element;
}

engine::Routine DisplayRewardBehaviour::StarAnimation(engine::Ref<engine::GameObject> mark, float delay,
                                                      int index) {
    co_await engine::WaitForSeconds(delay);
    // Tested after the wait, since the mark may have gone meanwhile. The range check comes before
    // the lookup: with more stars reached than figures supplied, the extra flights end here
    // quietly.
    if (index < 0 || index >= static_cast<int>(_starsObjects.size()) || !_starsObjects[index] || !mark) {
        co_return;
    }
    engine::GameObject* star = _starsObjects[static_cast<std::size_t>(index)].Get();
    star->SetActive(true);
    auto& t = star->transform();
    // The figure's place and angles in the scene are where it has to land, so they are read before
    // it is moved onto the mark.
    const engine::Vector3 landing = t.position();
    const engine::Vector3 angles = t.localEulerAngles;
    t.SetPosition(mark->transform().position());
    t.localEulerAngles = engine::Vector3::Zero();
    t.localScale = engine::Vector3::One() * StarMarkScale;
    // The two hand-built tweens below carry this target so that OnDestroy can find and kill them;
    // they write through a plain pointer to the figure's transform.
    const auto target = TweenShortcuts::TargetOf(t);
    engine::RectTransform* flying = &t;
    engine::Tweens::To([flying] { return flying->position(); },
                       [flying](engine::Vector3 p) { flying->SetPosition(p); }, landing, StarFlightSeconds)
        .SetEase(engine::Ease::InQuint)
        .SetTarget(target);
    // The end value is the resting angles plus one full turn: a figure resting at 15 degrees turns
    // from 0 to 375 and so lands at 15.
    engine::Tweens::ToRotation([flying] { return flying->localEulerAngles; },
                               [flying](engine::Vector3 e) { flying->localEulerAngles = e; },
                               angles + engine::Vector3{0, 0, 360}, StarFlightSeconds,
                               engine::RotateMode::FastBeyond360)
        .SetTarget(target);
    TweenShortcuts::ScaleTo(t, 1.0f, StarFlightSeconds);
    t.SetParent(transform(), true);
    co_await engine::WaitForSeconds(StarFlightSeconds);

    if (auto* sound = _audioStar.Get()) {
        sound->Stop();
        // The pitch climbs with the figure's index: 0.6, 0.8, 1.0. The stars share one source, so
        // a sound still playing is stopped first.
        sound->SetPitch(0.6f + 0.2f * static_cast<float>(index));
        sound->Play();
    }
    if (auto* particles = star->GetComponentInChildren<engine::UIParticleSystem>()) {
        particles->Play(true);
    }
    // Begins only after the flight time, so that it does not compete with the flight's own scaling
    // to 1. It then swings between 1 and 1.1 with no end of its own.
    TweenShortcuts::ScaleTo(t, StarPulseScale, 1)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

engine::Routine DisplayRewardBehaviour::FillComplete(float delay) {
    co_await engine::WaitForSeconds(delay);
    if (auto* cheer = _audioCheer.Get()) {
        cheer->Play();
    }
    if (auto* image = _fillImage.Get()) {
        // The colour is read before the image turns white, because the flash fades back to it.
        const engine::Color colour = image->color;
        image->color = engine::Color::White();
        TweenShortcuts::ColorTo(*image, colour, FlashSeconds);
    }
    if (auto* shine = _fillShine.Get()) {
        if (auto* shineImage = shine->gameObject()->GetComponentInChildren<engine::Image>()) {
            TweenShortcuts::FadeTo(*shineImage, 0, FlashSeconds);
        }
    }
    // Does not wait for the flash or for late stars: one that leaves at 3.8 s of 4 s lands at 4.3
    // s, after this event.
    Animated.Invoke();
}

void DisplayRewardBehaviour::OnDestroy() {
    // Coroutines stop first, so none can start a new tween on a figure after its tweens were
    // killed.
    StopAllCoroutines();
    for (auto& star : _starsObjects) {
        if (auto* figure = star.Get()) {
            engine::Tweens::Kill(TweenShortcuts::TargetOf(figure->transform()));
        }
    }
}

} // namespace pairpath
