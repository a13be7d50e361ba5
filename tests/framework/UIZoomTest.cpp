// Zooming a scroll view's content by pinch and wheel: the limits, the slow pinch, the fingers that count
// and where the content goes.
#include "framework/UIZoom.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputEvents.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"

#include <gtest/gtest.h>

using engine::Vector2;
using Framework::Utility::UIZoom;

namespace {

class UIZoomTest : public ::testing::Test {
protected:
    UIZoomTest() {
        engine::GameObject::Create("events")->AddComponent<engine::EventSystem>(); // reads the touches
        auto* content = engine::GameObject::Create("content");
        content->transform().sizeDelta = {1000, 1000};
        zoom = content->AddComponent<UIZoom>();
        zoom->_rectTransform = &content->transform();
        zoom->ScaleChanged.Add([this] { ++changes; });
        engine.Step(0.01);
    }

    // A finger put down (or moved) at a screen point, seen by the zoom from the next frame on.
    void Finger(int id, Vector2 at, bool down = false) {
        engine::InputEvent e;
        e.Type = down ? engine::InputEventType::PointerDown : engine::InputEventType::PointerMove;
        e.PointerId = id;
        e.IsTouch = true;
        e.Position = at;
        engine::InputEvents::Push(e);
        if (down) {
            engine::PointerEventData data;
            data.pointerId = id;
            zoom->OnPointerDown(data);
        }
    }
    void Lift(int id) {
        engine::PointerEventData data;
        data.pointerId = id;
        zoom->OnPointerUp(data);
    }
    float Scale() const { return zoom->_rectTransform->localScale.x; }

    engine::Engine engine;
    UIZoom* zoom = nullptr;
    int changes = 0;
};

TEST_F(UIZoomTest, WheelStepZoomsByItsSpeedAroundThePointer) {
    EXPECT_TRUE(zoom->HandeZoom(0.1f, {0, 0})); // the centre: no shift
    EXPECT_FLOAT_EQ(Scale(), 1.1f);
    EXPECT_FLOAT_EQ(zoom->_rectTransform->localPosition.x, 0);

    engine::PointerEventData wheel;
    wheel.position = {440, 0}; // right half of the content
    wheel.scrollDelta = {0, 1};
    zoom->OnScroll(wheel);
    EXPECT_NEAR(Scale(), 1.2f, 1e-5);
    EXPECT_LT(zoom->_rectTransform->localPosition.x, 0); // zooming in on the right moves the content left
    EXPECT_EQ(changes, 2);
}

TEST_F(UIZoomTest, ScaleStopsAtItsLimitsWithoutRaisingAnything) {
    EXPECT_TRUE(zoom->HandeZoom(20, {0, 0}));
    EXPECT_FLOAT_EQ(Scale(), 10);
    EXPECT_FALSE(zoom->HandeZoom(1, {0, 0}));
    EXPECT_TRUE(zoom->HandeZoom(-20, {0, 0}));
    EXPECT_FLOAT_EQ(Scale(), 0.1f);
    EXPECT_FALSE(zoom->HandeZoom(-0.05f, {0, 0}));
    EXPECT_EQ(changes, 2);
}

TEST_F(UIZoomTest, PinchFollowsTheFirstTwoFingersAndSlowStepsAddUp) {
    Finger(0, {-100, 0}, true);
    Finger(1, {100, 0}, true);
    engine.Step(0.01);
    ASSERT_TRUE(zoom->LastDistance());
    EXPECT_FLOAT_EQ(*zoom->LastDistance(), 200); // the first frame measures only
    EXPECT_FLOAT_EQ(Scale(), 1);

    Finger(1, {100.0005f, 0}); // too small a change: no zoom, the reference stays
    engine.Step(0.01);
    EXPECT_FLOAT_EQ(Scale(), 1);
    EXPECT_FLOAT_EQ(*zoom->LastDistance(), 200);

    Finger(2, {300, 300}, true); // a third finger changes nothing
    Finger(1, {200, 0});
    engine.Step(0.01);
    EXPECT_NEAR(Scale(), 1.5f, 1e-4); // 300 / 200
    EXPECT_EQ(changes, 1);

    Lift(0);
    engine.Step(0.01);
    Lift(2);
    engine.Step(0.01);
    EXPECT_FALSE(zoom->LastDistance()); // one finger left: the next pinch measures afresh
}

TEST_F(UIZoomTest, FingersDownOnOneSpotMeasureAgainInsteadOfJumpingToTheLimit) {
    Finger(0, {100, 0}, true);
    Finger(1, {100, 0}, true);
    engine.Step(0.01);
    Finger(1, {300, 0});
    engine.Step(0.01);
    EXPECT_FLOAT_EQ(Scale(), 1);
    EXPECT_EQ(changes, 0);
    ASSERT_TRUE(zoom->LastDistance());
    EXPECT_FLOAT_EQ(*zoom->LastDistance(), 200);

    Finger(1, {500, 0});
    engine.Step(0.01);
    EXPECT_NEAR(Scale(), 2.0f, 1e-4); // 400 / 200
}

} // namespace
