// The window path with SDL's dummy video driver: a real (invisible) window whose events reach the
// engine as pause, resume and quit, and whose pointer and key events land in InputEvents.
#include "common/LogCapture.h"
#include "engine/input/InputEvents.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiRenderFixture.h"

#include <SDL2/SDL.h>

using namespace engine;

namespace {

class WindowEvents : public ::testing::Test {
protected:
    // InputEvents is reached through static calls, so what one test leaves there could still be
    // present in the next. It is emptied here because the tests below count the events of a frame
    // exactly.
    WindowEvents() { InputEvents::Clear(); }

    // SDL_PushEvent copies the event into its queue, so the local may go out of scope. Nothing
    // reacts yet: the engine sees the event in the next Step, which is why a Step follows each
    // push.
    void PushWindowEvent(Uint8 which) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = which;
        SDL_PushEvent(&e);
    }

    // Members are built from top to bottom and destroyed in reverse. The video setup is therefore
    // in place before the window is made and outlasts it, and the engine handed to the render
    // system is still alive when that goes away.
    testing_support::SoftwareVideo video;
    Engine engine;
    RenderSystem render{engine, RenderSettings{.Headless = false, .Width = 270, .Height = 480}};
};

TEST_F(WindowEvents, WindowMomentsPauseResumeAndQuit) {
    ASSERT_FALSE(render.headless()) << "the dummy driver gives a window";
    EXPECT_EQ(render.width(), 270);
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    engine.Step(0.016);
    EXPECT_TRUE(engine.IsApplicationPaused());
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    engine.Step(0.016);
    EXPECT_FALSE(engine.IsApplicationPaused());
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    engine.Step(0.016);
    EXPECT_TRUE(engine.IsApplicationPaused());
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    engine.Step(0.016);
    EXPECT_FALSE(engine.IsApplicationPaused());
    // Checked before the close event is pushed, so the final check can't pass because of one of
    // the earlier window moments.
    EXPECT_FALSE(engine.QuitRequested());
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    engine.Step(0.016);
    EXPECT_TRUE(engine.QuitRequested());
}

TEST_F(WindowEvents, PointersAndKeysArriveInScreenSpaceForOneFrame) {
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 20;
    down.button.y = 30; // from the top of the window
    SDL_PushEvent(&down);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&key);
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 77;
    // SDL gives finger positions as fractions of the window, from the top left. Here x is 0.5 *
    // 270 = 135, and y is 0.25 * 480 = 120 from the top, which becomes 480 - 120 = 360 from the
    // bottom.
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;
    SDL_PushEvent(&finger);
    engine.Step(0.016);

    const auto& events = InputEvents::Frame();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].Type, InputEventType::PointerDown);
    EXPECT_EQ(events[0].PointerId, InputEvent::kMouseLeft);
    EXPECT_EQ(events[0].Position, (Vector2{20, 480 - 30})) << "origin at the lower-left";
    EXPECT_EQ(events[1].Type, InputEventType::KeyDown);
    EXPECT_EQ(events[1].Key, KeyCode::Escape) << "the back button";
    EXPECT_TRUE(events[2].IsTouch);
    EXPECT_EQ(events[2].PointerId, 0) << "fingers are numbered from 0";
    EXPECT_EQ(events[2].Position, (Vector2{135, 360}));

    engine.Step(0.016);
    EXPECT_TRUE(InputEvents::Frame().empty()) << "events last one frame";
}

TEST_F(WindowEvents, WindowFrameCanBeReadBackAndResized) {
    render.clearColor = Color(0, 1, 0, 1);
    engine.Step(0.016);
    Color c = render.ReadPixel(10, 10);
    EXPECT_NEAR(c.g, 1, 0.01f);
    EXPECT_NEAR(c.r, 0, 0.01f);
    render.Resize(300, 200);
    engine.Step(0.016);
    EXPECT_EQ(render.width(), 300);
    EXPECT_EQ(render.height(), 200);
    // The last pixel of the new size. Its x of 299 lies outside the old width of 270, so reading
    // green here shows that the larger target was really drawn.
    EXPECT_NEAR(render.ReadPixel(299, 199).g, 1, 0.01f);
}

} // namespace

namespace {

TEST(WindowFallback, NoWindowMeansOffscreenDrawingWithAClearLine) {
    testing_support::SoftwareVideo video;
    setenv("SDL_VIDEODRIVER", "no-such-video-driver", 1);
    LogCapture log;
    {
        Engine engine;
        RenderSystem render(engine, RenderSettings{.Headless = false, .Width = 100, .Height = 80});
        EXPECT_TRUE(render.headless());
        EXPECT_TRUE(log.Contains("No window could be created"));
        render.clearColor = Color(1, 0, 0, 1);
        engine.Step(0.016);
        EXPECT_NEAR(render.ReadPixel(50, 40).r, 1, 0.01f) << "it still draws";
        EXPECT_EQ(render.width(), 100);
    }
    // The environment belongs to the whole process, so the bad driver name must not stay for later
    // tests. The inner block has already destroyed the render system and the engine by now.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
}

} // namespace
