// The polyline, the particle system and the bool animator, on the engine's virtual clock.
#include "UiRenderFixture.h"
#include "engine/ui/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UILineRenderer.h"
#include "engine/ui/UIParticleSystem.h"

using namespace engine;
using testing_support::UiRenderTest;

namespace {

// Checks three effects that draw or change over time: a thick polyline, a particle system and an
// animator that shows or hides a popup. Each test configures a component, advances the engine's
// clock by frames or seconds, and then reads pixels, particle counts or the animated values. Time
// moves only when a test asks for it, at 60 frames per second, so the expected positions and
// progress can be worked out beforehand.
class Effects : public UiRenderTest {};

TEST_F(Effects, ThickLineWithRightAngleTurnsIsOneBandWithoutOverlap) {
    // From the left to the centre, then up: 40 units thick (20 pixels), half transparent white.
    auto* line = Box("line", {0, 0}, {10, 10})->AddComponent<UILineRenderer>();
    // The doubled point makes a segment of zero length, which has no direction and must not
    // disturb the corner.
    line->points = {{-200, 0}, {0, 0}, {0, 0}, {0, 200}};
    line->lineThickness = 40;
    line->color = Color(1, 1, 1, 0.5f);
    Frame();
    const Color half{0.5f, 0.5f, 0.5f};
    // Canvas centre is pixel (270, 480); 1 unit is half a pixel.
    EXPECT_TRUE(Near(At(220, 480), half)) << "on the horizontal leg";
    EXPECT_TRUE(Near(At(270, 430), half)) << "on the vertical leg";
    // Half white over black gives 0.5; a second layer would raise it to 0.75.
    EXPECT_TRUE(Near(At(270, 480), half, 1.5f / 255)) << "the corner is covered once, not twice";
    // The band reaches 10 pixels from its centre line, so the mitred corner ends at (280, 490),
    // between this sample and the next.
    EXPECT_TRUE(Near(At(278, 488), half)) << "the outer corner is filled by the mitre";
    EXPECT_TRUE(Near(At(284, 494), Color::Black())) << "and not beyond it";
    EXPECT_TRUE(Near(At(220, 495), Color::Black())) << "outside the band";

    line->joinStyle = UILineRenderer::JoinStyle::Round;
    line->color = Color::White();
    Frame();
    // The round join has a radius of 10 pixels: this sample is about 7 from the corner point, the
    // next about 11.
    EXPECT_TRUE(Near(At(275, 485), Color::White())) << "a round join rounds the outer corner";
    EXPECT_TRUE(Near(At(278, 488), Color::Black())) << "where the mitre filled the corner";
}

TEST_F(Effects, ParticlesBurstLiveTheirLifeAndFall) {
    auto* fx = Box("fx", {0, 0}, {10, 10})->AddComponent<UIParticleSystem>();
    fx->emissionRate = 0;
    fx->bursts = {{0, 12}};
    fx->looping = false;
    fx->duration = 1;
    fx->startLifetime = {1, 1};
    // With no starting speed, gravity alone moves the particles: 600 * 0.5² / 2 = 75 units after
    // half a second.
    fx->startSpeed = {0, 0};
    fx->startSize = {60, 60};
    fx->gravity = {0, -600};
    Frame();
    EXPECT_EQ(fx->particleCount(), 12);
    engine.RunFor(0.5);
    Color atStart = At(270, 480);
    EXPECT_TRUE(Near(atStart, Color::Black())) << "they fell away from the emitter";
    EXPECT_FALSE(Near(At(270, 480 + 37), Color::Black())) << "about 75 units (37 pixels) lower";
    // Brings the total past 1 second, the end of both the lifetime and the cycle.
    engine.RunFor(0.6);
    EXPECT_EQ(fx->particleCount(), 0);
    EXPECT_FALSE(fx->isPlaying()) << "a one-shot cycle ends";
}

TEST_F(Effects, ParticleRateIsSteadyAndPlayReachesChildren) {
    auto* parentObject = Box("parent", {0, 0}, {10, 10});
    auto* parent = parentObject->AddComponent<UIParticleSystem>();
    auto* child = Box("child", {0, 0}, {10, 10}, parentObject)->AddComponent<UIParticleSystem>();
    for (auto* s : {parent, child}) {
        s->playOnAwake = false;
        s->emissionRate = 30;
        // Outlives the test's running time, so the counts show emission alone and the zero after
        // Stop comes from clearing, not ageing.
        s->startLifetime = {10, 10};
    }
    engine.RunFor(1);
    EXPECT_EQ(parent->particleCount() + child->particleCount(), 0);
    parent->Play();
    engine.RunFrames(60);
    EXPECT_NEAR(parent->particleCount(), 30, 1);
    EXPECT_NEAR(child->particleCount(), 30, 1);
    parent->Stop(true, true);
    EXPECT_EQ(child->particleCount(), 0);
}

TEST_F(Effects, AnimatorShowsAndHidesByItsBoolParameter) {
    auto* popup = Box("popup", {0, 0}, {400, 400});
    auto* animator = popup->AddComponent<Animator>();
    animator->states[0].Duration = 0.3f;
    // The test adds no group itself; one has to be present once the animator is.
    auto* group = popup->GetComponent<CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_FLOAT_EQ(group->alpha, 0) << "parameters start false: hidden";
    EXPECT_FALSE(group->blocksRaycasts);
    int finished = 0;
    animator->TransitionFinished.Add([&](const std::string& name, bool value) {
        EXPECT_EQ(name, "Show");
        // Also guards the interrupted hide further down: if that reported a finish, its value
        // would be false and fail here.
        EXPECT_TRUE(value);
        ++finished;
    });
    animator->SetBool("Show", true);
    engine.RunFrames(9); // 0.15 s, half way
    EXPECT_GT(group->alpha, 0.3f);
    EXPECT_LT(group->alpha, 0.7f);
    EXPECT_GT(popup->transform().localScale.x, 0.85f);
    EXPECT_LT(popup->transform().localScale.x, 1.0f);
    // Together 21 frames, or 0.35 s, which is past the 0.3 s duration.
    engine.RunFrames(12);
    EXPECT_FLOAT_EQ(group->alpha, 1);
    EXPECT_FLOAT_EQ(popup->transform().localScale.x, 1);
    EXPECT_TRUE(group->blocksRaycasts);
    EXPECT_EQ(finished, 1);

    animator->SetBool("Show", false);
    engine.RunFrames(6);
    animator->SetBool("Show", true); // turning back mid-way starts from where it stands
    // Read with no frame in between, so a jump made by SetBool itself would show. After 0.1 s of
    // 0.3 s the fade is about a third done.
    float turned = group->alpha;
    EXPECT_LT(turned, 1);
    EXPECT_GT(turned, 0.5f);
    engine.RunFrames(20);
    EXPECT_FLOAT_EQ(group->alpha, 1);
}

} // namespace
