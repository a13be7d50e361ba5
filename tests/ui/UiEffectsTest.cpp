// The decorating effects on the virtual clock: replays of the show animation, the loader ring, the
// particle prewarm, the counting label and the bars that slide with a level.
#include "board/BoardBehaviour.h"
#include "common/LogCapture.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenShortcuts.h"
#include "framework/values/ScriptableIntValue.h"
#include "sdk/ui/Popup.h"
#include "sdk/ui/PopupRegistry.h"
#include "ui/AnimateAnchoredPosition.h"
#include "ui/DisplayScriptableIntAnimated.h"
#include "ui/OnShowAnimatedFill.h"
#include "ui/OnShowFX.h"
#include "ui/UISimpleParticleSystem.h"

#include <gtest/gtest.h>

using namespace pairpath;
using engine::GameObject;
using engine::TweenShortcuts;

namespace {

// A top bar resting at y -100 that slides from y 300 with the levels of a board.
struct SlidingBar {
    BoardBehaviour* Board = nullptr;
    GameObject* Bar = nullptr;
    AnimateAnchoredPosition* Slide = nullptr;
};

// Builds small scenes under one canvas and steps the clock by hand. Objects start inactive: a test
// adds and sets up the components, wakes them by activating the object, and then compares
// positions, colours or text at chosen times.
class UiEffectsTest : public ::testing::Test {
protected:
    // An inactive object under a canvas, so the test decides when its components wake.
    GameObject* Object(const char* name) {
        auto* object = GameObject::Create(name, _canvas);
        object->SetActive(false);
        return object;
    }
    SlidingBar MakeSlidingBar() {
        auto* boardObject = GameObject::Create("board");
        boardObject->SetActive(false); // the board itself never wakes: only its lists are used
        auto* board = boardObject->AddComponent<BoardBehaviour>();
        auto* bar = Object("top bar");
        // Set before the bar is activated, since this is the place its slides come to rest at.
        bar->transform().SetAnchoredPosition({0, -100});
        auto* slide = bar->AddComponent<AnimateAnchoredPosition>();
        slide->bb = board;
        slide->startFrom = {0, 300};
        bar->SetActive(true);
        // One short step lets the slide component finish starting before a test raises the board's
        // events.
        engine.Step(0.01);
        return {board, bar, slide};
    }

    // The values the effects show stand for the game's data assets, which live for the run: declared
    // before the engine, so they outlast the scene and its listeners on them.
    Framework::Utility::ScriptableIntValue stars{3};
    engine::Engine engine;
    // The initializer creates objects, so it needs a running engine: this member has to stay below
    // the engine.
    GameObject* _canvas = [] {
        auto* root = GameObject::Create("canvas");
        root->AddComponent<engine::Canvas>();
        return root;
    }();
};

// A linear move of 100 units along x, so the position gives the elapsed share of the play: x = 50
// is halfway.
OnShowFX::Module Slide(float duration) {
    OnShowFX::Module module;
    module.mode = OnShowFX::Mode::Offset;
    module.duration = duration;
    module.ease = engine::Ease::Linear;
    module.endValue = {100, 0, 0};
    return module;
}

TEST_F(UiEffectsTest, ShowEffectReplaysItsLoopsOneDelayApart) {
    auto* object = Object("popup");
    auto* fx = object->AddComponent<OnShowFX>();
    fx->modules.push_back(Slide(0.5f));
    // Loops counts the replays after the first play, so 2 gives three plays. With a delay of 1 s
    // and a length of 0.5 s they run from 0 to 0.5, 1 to 1.5 and 2 to 2.5.
    fx->loops = 2;
    fx->loopDelay = 1;
    object->SetActive(true);

    auto& t = object->transform();
    engine.RunFor(0.25);
    // The move covers 200 units a second, so the tolerance of 5 allows for 25 ms of frame timing.
    EXPECT_NEAR(t.localPosition.x, 50, 5);
    engine.RunFor(0.5); // 0.75: the first play is over
    EXPECT_FLOAT_EQ(t.localPosition.x, 100);
    engine.RunFor(0.5); // 1.25: the second play has begun again from the remembered start
    EXPECT_NEAR(t.localPosition.x, 50, 5);
    engine.RunFor(1.0); // 2.25: the third
    EXPECT_NEAR(t.localPosition.x, 50, 5);
    // Both replays are used up, so no further Execute is scheduled.
    EXPECT_EQ(fx->loop, 2);
    EXPECT_FALSE(fx->IsInvoking("Execute"));
    engine.RunFor(1.5); // no fourth play
    EXPECT_FLOAT_EQ(t.localPosition.x, 100);
}

TEST_F(UiEffectsTest, EndlessShowEffectStopsWhereItStandsWhenHidden) {
    auto* object = Object("popup");
    auto* fx = object->AddComponent<OnShowFX>();
    fx->modules.push_back(Slide(1));
    // A negative count repeats without end. Length and delay are both 1 s, so the plays follow
    // each other directly and at 5.5 s the sixth is about halfway.
    fx->loops = -1;
    fx->loopDelay = 1;
    object->SetActive(true);
    engine.RunFor(5.5);
    EXPECT_TRUE(fx->IsInvoking("Execute"));
    // Hiding has to stop two things, the running tween and the scheduled replay. The position is
    // not reset, so x stays somewhere between the ends.
    object->SetActive(false);
    const float stoppedAt = object->transform().localPosition.x;
    EXPECT_GT(stoppedAt, 0);
    EXPECT_LT(stoppedAt, 100);
    EXPECT_FALSE(fx->IsInvoking("Execute"));
    EXPECT_FALSE(TweenShortcuts::IsTweening(object->transform()));
    // Shown again: from the start remembered at creation.
    object->SetActive(true);
    // Starting from the place where it stopped would shift the whole move a little further with
    // every showing.
    EXPECT_FLOAT_EQ(object->transform().localPosition.x, 0);
}

TEST_F(UiEffectsTest, FadeSkipsTargetsWithoutAGraphicAndTurnsTheFullWay) {
    auto* object = Object("panel");
    // Has no image or text, so there is nothing to fade; the effect has to skip it and go on to
    // the picture.
    auto* bare = GameObject::Create("bare", object);
    auto* picture = GameObject::Create("picture", object);
    auto* image = picture->AddComponent<engine::Image>();
    image->color = engine::Color(1, 0, 0, 1);
    auto* fx = object->AddComponent<OnShowFX>();
    OnShowFX::Module fade;
    fade.mode = OnShowFX::Mode::Fade;
    fade.duration = 1;
    fade.useStartValue = true;
    // A fade takes its alpha from the x component, here 0 to 1. The other components are not used
    // as colours: the picture's red stays 1.
    fade.startValue = {0, 0, 0};
    fade.endValue = {1, 0, 0};
    fade.transforms = {&bare->transform(), &picture->transform()};
    OnShowFX::Module turn;
    turn.mode = OnShowFX::Mode::Rotation;
    turn.duration = 1;
    turn.ease = engine::Ease::Linear;
    turn.endValue = {0, 0, 720};
    fx->modules = {fade, turn};
    object->SetActive(true);

    // Checked before any step: the start value is applied as soon as the object is activated.
    EXPECT_FLOAT_EQ(image->color.a, 0);
    EXPECT_EQ(image->color.r, 1);
    EXPECT_FALSE(TweenShortcuts::IsTweening(bare->transform()));
    engine.RunFor(0.5);
    // Half of 720 degrees in half the time. The angle is not wrapped at 360, which is why the
    // final check can expect 720 rather than 0.
    EXPECT_NEAR(object->transform().localEulerAngles.z, 360, 15);
    engine.RunFor(0.6);
    EXPECT_FLOAT_EQ(image->color.a, 1);
    EXPECT_FLOAT_EQ(object->transform().localEulerAngles.z, 720);
}

// A target that has gone before the effect woke is passed over; the targets after it play from their
// own starts.
TEST_F(UiEffectsTest, ShowEffectPassesOverAMissingTargetAndKeepsTheOthersStarts) {
    // The two modes animate different components, the transform for Scale and the image for Fade,
    // so both are tried.
    for (OnShowFX::Mode mode : {OnShowFX::Mode::Scale, OnShowFX::Mode::Fade}) {
        auto* object = Object("panel");
        auto* gone = GameObject::Create("gone", object);
        auto* kept = GameObject::Create("kept", object);
        kept->transform().localScale = {2, 2, 2};
        auto* image = kept->AddComponent<engine::Image>();
        image->color = engine::Color(1, 0, 0, 0.5f);
        auto* fx = object->AddComponent<OnShowFX>();
        OnShowFX::Module module;
        module.mode = mode;
        module.duration = 1;
        module.endValue = {1, 1, 1};
        module.transforms = {&gone->transform(), &kept->transform()};
        fx->modules = {module};
        // Removed at once and not at the end of a frame, so the module already holds a missing
        // target when the effect wakes.
        engine::DestroyImmediate(gone);
        object->SetActive(true);
        if (mode == OnShowFX::Mode::Scale) {
            // No start value is given, so the play begins at the target's own scale of 2. Pairing
            // starts with targets by position goes wrong here if the missing one is dropped from
            // just one of the lists.
            EXPECT_FLOAT_EQ(kept->transform().localScale.x, 2);
        } else {
            EXPECT_FLOAT_EQ(image->color.a, 0.5f);
        }
        // The cast gives both branches of the conditional a common type; the transform and the
        // image have only their base class in common.
        EXPECT_TRUE(TweenShortcuts::IsTweening(mode == OnShowFX::Mode::Scale
                                                   ? static_cast<const engine::Component&>(kept->transform())
                                                   : *image));
        // The object is removed during the step that follows, so the next round starts with an
        // empty canvas.
        engine::Destroy(object);
        engine.Step(0.01);
    }
}

// A popup's card grows into place by its own show effect when the popup opens animated; opened instantly,
// the card is at full size at once.
TEST_F(UiEffectsTest, ACardGrowsWithItsPopupUnlessThePopupIsShownInstantly) {
    sdk::PopupRegistry::Clear();
    for (bool instantly : {false, true}) {
        SCOPED_TRACE(instantly ? "instantly" : "animated");
        auto* root = Object("popup");
        auto* content = GameObject::Create("Content", root);
        auto* card = GameObject::Create("Card", content);
        // Switched off before the card gets its effect, so the effect first wakes when the popup
        // opens.
        content->SetActive(false);
        // Designated initializers have to keep the order in which the module declares its fields,
        // so a new one goes in at its declared place.
        card->AddComponent<OnShowFX>()->modules = {{.mode = OnShowFX::Mode::Scale,
                                                    .duration = 0.5f,
                                                    .endValue = {1, 1, 1},
                                                    .startValue = {0.5f, 0.5f, 1},
                                                    .useStartValue = true}};
        auto* popup = root->AddComponent<sdk::Popup>();
        popup->Configure({"Card", content, nullptr, nullptr});
        root->SetActive(true);

        popup->Show(instantly);
        engine.RunFor(0.1);
        // At 0.1 s of a 0.5 s play the card is under way. No ease is set here, so the animated
        // case checks only that the scale lies between 0.5 and 1.
        const float shown = card->transform().localScale.x;
        if (instantly) {
            EXPECT_FLOAT_EQ(shown, 1);
            EXPECT_FALSE(TweenShortcuts::IsTweening(card->transform()));
        } else {
            EXPECT_GT(shown, 0.5f);
            EXPECT_LT(shown, 1);
        }
        engine.RunFor(0.5);
        EXPECT_FLOAT_EQ(card->transform().localScale.x, 1);
        engine::Destroy(root);
        engine.Step(0.01);
    }
}

TEST_F(UiEffectsTest, LoaderRingSpinsAndFillsUntilHiddenAndRestartsEmpty) {
    auto* ring = Object("ring");
    auto* image = ring->AddComponent<engine::Image>();
    // The fill amount shows only on an image of the filled type.
    image->type = engine::Image::Type::Filled;
    auto* fill = ring->AddComponent<OnShowAnimatedFill>();
    fill->_image = image;
    ring->SetActive(true);
    engine.RunFor(0.5);
    // The angle runs below zero for a clockwise turn and is read as it stands, without being
    // brought into 0 to 360.
    const float angle = ring->transform().localEulerAngles.z;
    EXPECT_LT(angle, 0); // clockwise
    EXPECT_GT(angle, -360);
    EXPECT_GT(image->fillAmount, 0);
    engine.RunFor(10.25); // endless
    EXPECT_TRUE(TweenShortcuts::IsTweening(ring->transform()));
    EXPECT_TRUE(TweenShortcuts::IsTweening(*image));

    ring->SetActive(false);
    EXPECT_FALSE(TweenShortcuts::IsTweening(ring->transform()));
    EXPECT_FALSE(TweenShortcuts::IsTweening(*image));
    ring->SetActive(true);
    // Both values are back at their start on activation, before a step has run, so the ring does
    // not flash its old state.
    EXPECT_FLOAT_EQ(ring->transform().localEulerAngles.z, 0);
    EXPECT_FLOAT_EQ(image->fillAmount, 0);
}

engine::Prefab Spark() {
    return {"spark", [](GameObject& root) {
                root.AddComponent<engine::Image>();
                root.transform().sizeDelta = {8, 8};
            }};
}

TEST_F(UiEffectsTest, ParticlesPrewarmStayInsideTheirRectangleAndClearWhenHidden) {
    auto* area = Object("glitter");
    // Local positions count from the centre, so this size gives the limits of ±200 in x and ±100
    // in y used below.
    area->transform().sizeDelta = {400, 200};
    // The area stands away from the canvas origin. The particles are measured in its own space, so
    // this offset must not show up in their positions.
    area->transform().SetAnchoredPosition({300, -500});
    auto* particles = area->AddComponent<UISimpleParticleSystem>();
    particles->spawnImage = Spark();
    // Equal ends make the random range a fixed 2 s life, so the counts below are exact. The
    // gravity is fixed in the same way.
    particles->randomLife = {2, 2};
    particles->spawnPause = 1.5f;
    particles->randomGravity = {50, 50};
    area->SetActive(true);
    engine.Step(0.05);
    // The prewarm does not happen in the first step; the particles are there after the second.
    EXPECT_TRUE(particles->Particles().empty());
    engine.Step(0.1);
    ASSERT_EQ(particles->Particles().size(), 3u); // 2 × 1.5 rounded up
    // Placed inside the rectangle; since then they have drifted for a frame or two, a few units at most.
    const float drift = 10;
    for (const auto& p : particles->Particles()) {
        const auto local = p->gameObject()->transform().localPosition;
        EXPECT_GE(local.x, -200 - drift);
        EXPECT_LE(local.x, 200 + drift);
        EXPECT_GE(local.y, -100 - drift);
        EXPECT_LE(local.y, 100 + drift);
    }
    // A burst at 1.5 s adds one; the prewarmed ones end their 2 s drift.
    engine.RunFor(2.1);
    EXPECT_EQ(particles->Particles().size(), 1u);

    area->SetActive(false);
    // The list is empty at once, while one particle object remains as a child for a while. An
    // empty list therefore does not mean that the objects are gone, which takes up to 1.2 s here.
    EXPECT_TRUE(particles->Particles().empty());
    EXPECT_EQ(area->childCount(), 1);
    engine.RunFor(1.2);
    EXPECT_EQ(area->childCount(), 0);
}

TEST_F(UiEffectsTest, AnimatedCounterStepsUpOneCooldownApartAndDropsAtOnce) {
    auto* object = Object("stars");
    auto* label = object->AddComponent<engine::Text>();
    label->text = "3";
    object->AddComponent<DisplayScriptableIntAnimated>(label, &stars);
    object->SetActive(true);
    engine.Step(0.01);

    stars.SetValue(7);
    std::vector<std::string> shown;
    for (int second = 0; second < 5; ++second) {
        // Reads the label in the middle of each second, at 0.5, 1.5 and so on, well away from the
        // moments when it changes.
        engine.RunFor(0.5);
        shown.push_back(label->text);
        engine.RunFor(0.5);
    }
    // The first step comes after a full cooldown, so 3 is still shown at 0.5 s and 7 appears only
    // in the fifth reading.
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "4", "5", "6", "7"}));

    auto* counter = object->GetComponent<DisplayScriptableIntAnimated>();
    counter->delay = 0.5f;
    // The count starts from the text on the label and not from the previous value, which was 7.
    label->text = "5";
    stars.SetValue(2);
    engine.RunFor(0.25);
    EXPECT_EQ(label->text, "5");
    // At 0.75 s the 0.5 s delay is over. A falling value is shown in one go: 5 becomes 2 without
    // passing 4 and 3.
    engine.RunFor(0.5);
    EXPECT_EQ(label->text, "2");

    // Text that is not a number gives no starting point, so the label is left alone even after 3
    // s.
    label->text = "many";
    stars.SetValue(9);
    engine.RunFor(3);
    EXPECT_EQ(label->text, "many");
}

TEST_F(UiEffectsTest, AnimatedCounterWithAStepThatDoesNotCountUpStillReachesTheValue) {
    // From 3 towards a higher value, a step of 0 would stand still and -2 would move away, so
    // counting by either would not arrive.
    for (int step : {0, -2}) {
        engine::LogCapture log;
        auto* object = Object("stars");
        auto* label = object->AddComponent<engine::Text>();
        label->text = "3";
        auto* counter = object->AddComponent<DisplayScriptableIntAnimated>(label, &stars);
        counter->increment = step;
        object->SetActive(true);
        engine.Step(0.01);
        // Picks a value that differs from the current one in both rounds, 3 to 5 and then 5 to 6,
        // so each round brings a real change.
        stars.SetValue(stars.Value() == 5 ? 6 : 5);
        engine.RunFor(3.5);
        EXPECT_EQ(label->text, std::to_string(stars.Value())) << "step " << step;
        EXPECT_TRUE(log.Contains("does not count up")) << "step " << step;
        engine::Destroy(object);
    }
}

TEST_F(UiEffectsTest, BarSlidesInAtLevelStartAndOutAtTheEndUnlessDisabled) {
    auto [board, bar, slide] = MakeSlidingBar();

    board->GameStarted.Invoke();
    // The bar jumps to its start within the event itself, before any time has passed, so it is not
    // seen at rest first.
    EXPECT_EQ(bar->transform().anchoredPosition().y, 300);
    engine.RunFor(0.35);
    EXPECT_FLOAT_EQ(bar->transform().anchoredPosition().y, -100);
    board->GameCompleted.Invoke();
    engine.RunFor(0.35);
    // The end of the level runs the same way back, from -100 up to 300.
    EXPECT_FLOAT_EQ(bar->transform().anchoredPosition().y, 300);

    slide->SetEnabled(false);
    bar->transform().SetAnchoredPosition({0, -100});
    board->GameStarted.Invoke();
    engine.RunFor(0.5);
    // With the component disabled the start event still puts the bar at 300, but no slide follows
    // to bring it down to -100.
    EXPECT_EQ(bar->transform().anchoredPosition().y, 300);
}

// The window turns while the bar slides in, and again while it is parked above the screen after a win.
TEST_F(UiEffectsTest, BarMovedByALayoutRestsAndSlidesFromItsNewPlace) {
    auto [board, bar, slide] = MakeSlidingBar();

    board->GameStarted.Invoke();
    engine.RunFor(0.1);
    // Called 0.1 s into the slide. The bar is placed at the new resting point right away instead
    // of finishing the rest of the move.
    slide->MoveRestingPlace({500, -100});
    EXPECT_EQ(bar->transform().anchoredPosition(), (engine::Vector2{500, -100}))
        << "the slide ends at its moved end";
    engine.RunFor(0.35);
    // The interrupted slide must not pull the bar back to its old end at x 0 in later frames.
    EXPECT_EQ(bar->transform().anchoredPosition(), (engine::Vector2{500, -100}));

    board->GameCompleted.Invoke();
    engine.RunFor(0.35);
    // The slide out keeps x at 500 although startFrom was set to {0, 300}: the parked place moved
    // along with the resting place.
    EXPECT_EQ(bar->transform().anchoredPosition(), (engine::Vector2{500, 300}));
    // Moving the resting place while the bar is parked shifts x from 500 to 0 and leaves y at 300,
    // so the bar does not drop into view between levels.
    slide->MoveRestingPlace({0, -100});
    EXPECT_EQ(bar->transform().anchoredPosition(), (engine::Vector2{0, 300}))
        << "still parked above the screen";
    board->GameStarted.Invoke();
    // The next level slides in straight down from above the new resting place, with no sideways
    // move from the old x of 500.
    EXPECT_EQ(bar->transform().anchoredPosition(), (engine::Vector2{0, 300}));
    engine.RunFor(0.35);
    EXPECT_EQ(bar->transform().anchoredPosition(), (engine::Vector2{0, -100}));
}

} // namespace
